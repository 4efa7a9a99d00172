// The site optimisation entries of "网站优化": the tabs, the empty lines that
// must stay empty, and no PHP tags.
#include "catalogue/catalogue.h"
#include "tests/support/test_support.h"

#include <QTest>

#include <string>
#include <vector>

using namespace quillo;

using test::linesOf;

// Each slot checks the entries of the group captioned "网站优化" against the exact whitespace and
// content they must keep, and each fails with the offending line or entry number.
class TestSnippetsSiteOptimisation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyLinesStayEmpty();
    void tabsStayTabs_data();
    void tabsStayTabs();
    void noPhpTags();
};

void TestSnippetsSiteOptimisation::emptyLinesStayEmpty()
{
    const auto lines = linesOf(81);
    std::vector<int> empty;
    // Walks entry 81 line by line and records the 1-based number of each line that test::isBlank
    // accepts.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (test::isBlank(lines[i])) {
            // Any line that isBlank accepts must also have zero length, so a line holding only
            // blanks or tabs fails here.
            QVERIFY2(lines[i].empty(), qPrintable(QString::number(i + 1)));
            empty.push_back(static_cast<int>(i) + 1);
        }
    }
    // The recorded numbers must match this list exactly, so adding, removing or moving any empty
    // line in entry 81 fails the test.
    QCOMPARE(empty, (std::vector<int>{6, 8, 11, 13, 21, 23, 25, 27, 30, 34}));
}

void TestSnippetsSiteOptimisation::tabsStayTabs_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("indent");
    // The indent is compared as a whole string, so both the order and the kind of characters
    // count: "  \t" means two blanks and then one tab.
    QTest::newRow("entry 75 statement") << 75 << 4 << QStringLiteral("  \t");
    QTest::newRow("entry 76 statement") << 76 << 4 << QStringLiteral("  \t");
    QTest::newRow("entry 80 body") << 80 << 12 << QStringLiteral("\t");
    QTest::newRow("entry 80 inner array") << 80 << 18 << QStringLiteral("\t\t\t");
    QTest::newRow("entry 80 array close") << 80 << 19 << QStringLiteral("\t\t");
    QTest::newRow("entry 81 placeholder") << 81 << 15 << QStringLiteral("    \t");
    QTest::newRow("entry 81 array close") << 81 << 20 << QStringLiteral("    ");
    QTest::newRow("entry 77 loop body") << 77 << 6 << QStringLiteral("            ");
}

void TestSnippetsSiteOptimisation::tabsStayTabs()
{
    QFETCH(int, entry);
    QFETCH(int, line);
    QFETCH(QString, indent);
    const auto lines = linesOf(entry);
    // This guards the lines[line - 1] index below, because QVERIFY returns from the slot before
    // the read when a row names a line past the end.
    QVERIFY(line <= static_cast<int>(lines.size()));
    QCOMPARE(QString::fromStdString(test::indentOf(lines[line - 1])), indent);
}

void TestSnippetsSiteOptimisation::noPhpTags()
{
    // These go inside an existing functions.php.
    const GroupBox *const group = test::groupCaptioned("网站优化");
    // QVERIFY returns on a missing group, so the loop never dereferences a null pointer.
    QVERIFY(group);
    for (const SnippetEntry &entry : group->entries) {
        const std::string_view text = entry.text;
        // Both the opening and the closing tag are searched for anywhere in the text, and the
        // failure message is the entry's number.
        QVERIFY2(text.find("<?php") == std::string_view::npos
                     && text.find("?>") == std::string_view::npos,
                 qPrintable(QString::number(entry.number)));
    }
}

QTEST_APPLESS_MAIN(TestSnippetsSiteOptimisation)
#include "tst_snippets_site_optimisation.moc"
