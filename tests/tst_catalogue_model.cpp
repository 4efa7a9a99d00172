// The catalogue model without any widget: numbering by position, the ties
// between entries, groups and pages, and the look-ups at and past the ends.
#include "catalogue/catalogue.h"

#include <QTest>

#include <limits>
#include <vector>

using namespace quillo;

class TestCatalogueModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesAreNumberedInOrder();
    void groupsCoverTheEntriesInOrder();
    void everyPageHoldsAGroup();
    void lookUp_data();
    void lookUp();
};

void TestCatalogueModel::entriesAreNumberedInOrder()
{
    const std::span<const SnippetEntry> entries = catalogueEntries();
    QCOMPARE(entries.size(), std::size_t{99});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        QCOMPARE(entries[i].number, number);
        // The look-up hands out the same record, not a copy.
        QCOMPARE(catalogueEntry(number), &entries[i]);
    }
}

void TestCatalogueModel::groupsCoverTheEntriesInOrder()
{
    const std::span<const GroupBox> groups = catalogueGroups();
    QCOMPARE(groups.size(), std::size_t{7});
    int next = 1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupBox &group = groups[i];
        QCOMPARE(group.number, static_cast<int>(i) + 1);
        QCOMPARE(catalogueGroup(group.number), &group);
        QVERIFY2(!group.entries.empty(), qPrintable(QStringLiteral("group %1").arg(group.number)));
        for (const SnippetEntry &entry : group.entries) {
            QCOMPARE(entry.number, next);
            QCOMPARE(&entry, catalogueEntry(next));
            QCOMPARE(entry.group, group.number);
            QCOMPARE(entry.page, group.page);
            ++next;
        }
    }
    QCOMPARE(next, static_cast<int>(catalogueEntries().size()) + 1);
}

void TestCatalogueModel::everyPageHoldsAGroup()
{
    const std::span<const CataloguePage> pages = cataloguePages();
    QCOMPARE(pages.size(), std::size_t{3});
    std::vector<int> groupsOnPage(pages.size() + 1, 0);
    for (const GroupBox &group : catalogueGroups()) {
        QVERIFY(group.page >= 1);
        QVERIFY(static_cast<std::size_t>(group.page) <= pages.size());
        ++groupsOnPage[static_cast<std::size_t>(group.page)];
    }
    for (std::size_t page = 1; page <= pages.size(); ++page)
        QVERIFY2(groupsOnPage[page] > 0, qPrintable(QStringLiteral("page %1").arg(page)));
}

void TestCatalogueModel::lookUp_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("isEntry");
    QTest::addColumn<bool>("isGroup");
    QTest::newRow("lowest int") << std::numeric_limits<int>::min() << false << false;
    QTest::newRow("negative") << -1 << false << false;
    QTest::newRow("zero") << 0 << false << false;
    QTest::newRow("first") << 1 << true << true;
    QTest::newRow("last group") << 7 << true << true;
    QTest::newRow("past the last group") << 8 << true << false;
    QTest::newRow("last entry") << 99 << true << false;
    QTest::newRow("past the last entry") << 100 << false << false;
    QTest::newRow("highest int") << std::numeric_limits<int>::max() << false << false;
}

void TestCatalogueModel::lookUp()
{
    QFETCH(int, number);
    QFETCH(bool, isEntry);
    QFETCH(bool, isGroup);
    const SnippetEntry *const entry = catalogueEntry(number);
    QCOMPARE(entry != nullptr, isEntry);
    if (entry)
        QCOMPARE(entry->number, number);
    const GroupBox *const group = catalogueGroup(number);
    QCOMPARE(group != nullptr, isGroup);
    if (group)
        QCOMPARE(group->number, number);
}

QTEST_APPLESS_MAIN(TestCatalogueModel)
#include "tst_catalogue_model.moc"
