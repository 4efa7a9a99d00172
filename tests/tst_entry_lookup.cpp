// Finding the entry a name means: by number, by whole caption, by the part
// of one caption; and for a name that fits none or several, the reason and
// the entries offered instead.
#include "catalogue/entry_lookup.h"

#include <QTest>

using namespace quillo;
using Miss = EntryLookup::Miss;

// Registering Miss lets it serve as a QTest data column.
Q_DECLARE_METATYPE(quillo::EntryLookup::Miss)

class TestEntryLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookUp_data();
    void lookUp();
};

void TestEntryLookup::lookUp_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("entry"); // 0: none
    QTest::addColumn<Miss>("miss");
    QTest::addColumn<QList<int>>("candidates");

    QTest::newRow("number") << "80" << 80 << Miss::None << QList<int>{};
    // Surrounding spaces, the sign and leading zeros are all dropped: " +007 " gives entry 7.
    QTest::newRow("number with a sign, zeros and spaces")
        << " +007 " << 7 << Miss::None << QList<int>{};
    QTest::newRow("first") << "1" << 1 << Miss::None << QList<int>{};
    QTest::newRow("last, the link") << "99" << 99 << Miss::None << QList<int>{};
    QTest::newRow("whole caption") << "禁用表情" << 80 << Miss::None << QList<int>{};
    // Latin letters in a caption match without regard to case.
    QTest::newRow("whole caption, other case")
        << "SIDEBAR.PHP内容" << 25 << Miss::None << QList<int>{};
    // A part found in only one caption is enough to pick that entry.
    QTest::newRow("part only one caption has") << "表情" << 80 << Miss::None << QList<int>{};

    QTest::newRow("empty") << "" << 0 << Miss::Blank << QList<int>{};
    QTest::newRow("spaces") << " \t " << 0 << Miss::Blank << QList<int>{};
    // A number out of range offers the nearest end: 0 and -3 offer 1, while 100 and the
    // overflowing one offer 99.
    QTest::newRow("zero") << "0" << 0 << Miss::NumberOutOfRange << QList<int>{1};
    QTest::newRow("negative") << "-3" << 0 << Miss::NumberOutOfRange << QList<int>{1};
    QTest::newRow("above") << "100" << 0 << Miss::NumberOutOfRange << QList<int>{99};
    QTest::newRow("past what fits")
        << "99999999999999999999" << 0 << Miss::NumberOutOfRange << QList<int>{99};
    // A caption with one wrong character fails, yet the close caption of entry 80 is still
    // offered.
    QTest::newRow("caption with a slip") << "禁用表晴" << 0 << Miss::NoCaption << QList<int>{80};
    QTest::newRow("caption like none") << "xyzzy" << 0 << Miss::NoCaption << QList<int>{};
    // Every caption holding the part is offered, in ascending entry order.
    QTest::newRow("part of several captions, all offered")
        << "博客" << 0 << Miss::SeveralCaptions << QList<int>{1, 12, 35, 36, 40};
}

void TestEntryLookup::lookUp()
{
    QFETCH(QString, given);
    QFETCH(int, entry);
    QFETCH(Miss, miss);
    QFETCH(QList<int>, candidates);

    const EntryLookup lookup = lookUpEntry(given);
    // An entry of 0 in the table stands for no entry found.
    QCOMPARE(lookup.entry ? lookup.entry->number : 0, entry);
    QCOMPARE(lookup.miss, miss);
    QList<int> offered;
    for (const SnippetEntry *candidate : lookup.candidates)
        offered << candidate->number;
    QCOMPARE(offered, candidates);
}

QTEST_APPLESS_MAIN(TestEntryLookup)
#include "tst_entry_lookup.moc"
