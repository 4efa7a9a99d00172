// The tag entries, those of the first two pages: entry 18's walker class
// statement by statement (separator lines, tabs, alignment), and where
// Chinese may appear.
#include "catalogue/catalogue.h"
#include "tests/support/test_support.h"

#include <QTest>

#include <initializer_list>
#include <string>
#include <vector>

using namespace quillo;

namespace {

using test::linesOf;

// The separator lines of entry 18, each a single blank.
const std::vector<int> kWalkerSeparators{19, 21, 23, 25, 27, 32, 34, 36, 43};

} // namespace

class TestSnippetsTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walkerStatements_data();
    void walkerStatements();
    void walkerSeparatorsHoldOneBlank();
    void walkerIndentsWithTabs();
    void walkerAttributesLineUp();
    void chineseOnlyWhereTheCatalogueHasIt();
};

void TestSnippetsTags::walkerStatements_data()
{
    // What the catalogue fixes of each line it describes rather than quotes:
    // the names, keys, filters and literals, in the order they must appear.
    QTest::addColumn<int>("line"); // 1-based
    QTest::addColumn<QStringList>("fragments");

    const auto row = [](int line, std::initializer_list<const char *> fragments) {
        QStringList list;
        for (const char *fragment : fragments)
            list << QString::fromUtf8(fragment);
        QTest::addRow("line %d", line) << line << list;
    };
    // clang-format off
    row(4, {"    wp_nav_menu(", "array("});
    row(6, {"        'container'", "=>", "false,"});
    row(7, {"        'items_wrap'", "=>", "'%3$s',"});
    row(9, {"        'walker'", "=>", "new description_walker"});
    row(15, {"function start_el(", "&$output,", "$item,", "$depth = 0,", "$args = array(),", "$id = 0", ")"});
    row(17, {"global $wp_query;"});
    row(18, {"$indent =", "$depth", "str_repeat(", R"("\t")", "$depth", "''"});
    row(20, {"$class_names", "=", "$value", "=", "''", ";"});
    row(22, {"$classes =", "$item->classes", "array()", "(array)", "$item->classes", ";"});
    row(24, {"$class_names =", "join(", "' '", "apply_filters(", "'nav_menu_css_class'", "array_filter(", "$classes", "$item", ";"});
    row(26, {"$output .=", "$indent", R"('<li class="menu-item menu-item-type-custom menu-item-object-custom current-menu-item current_page_item menu-item-home current-menu-ancestor current-menu-parent menu-item-has-children dropdown default_menu active" id="menu-item-')", "$item->ID", R"('">')", ";"});
    row(28, {"$attributes ", "=", "$item->attr_title", "?", R"(' title="')", "esc_attr(", "$item->attr_title", R"('"')", ":", "''", ";"});
    row(29, {"$attributes .=", "$item->target", "?", R"(' target="')", "esc_attr(", "$item->target", R"('"')", ":", "''", ";"});
    row(30, {"$attributes .=", "$item->xfn", "?", R"(' rel="')", "esc_attr(", "$item->xfn", R"('"')", ":", "''", ";"});
    row(31, {"$attributes .=", "$item->url", "?", R"(' href="')", "esc_attr(", "$item->url", R"('"')", ":", "''", ";"});
    row(33, {"$description =", "$item->description", "?", R"('<img src="')", "esc_attr(", "$item->description", ":", "''", ";"});
    row(35, {"$depth", "0", "$description = ''", ";"});
    row(37, {"$item_output = $args->before;"});
    row(38, {"$item_output .=", R"('<a class="nav-link ajax-link")", "$attributes", ";"});
    row(39, {"$item_output .=", "$args->link_before", "apply_filters(", "'the_title'", "$item->title", "$item->ID", ";"});
    row(40, {"$item_output .=", "$description", "$args->link_after", ";"});
    row(41, {"$item_output .=", "'</a>'", ";"});
    row(42, {"$item_output .=", "$args->after", ";"});
    row(44, {"$output .=", "apply_filters(", "'walker_nav_menu_start_el'", "$item_output", "$item", "$depth", "$args", "$id", ";"});
    // clang-format on
}

void TestSnippetsTags::walkerStatements()
{
    QFETCH(int, line);
    QFETCH(QStringList, fragments);
    const QString text = QString::fromStdString(linesOf(18)[line - 1]);
    qsizetype from = 0;
    for (const QString &fragment : std::as_const(fragments)) {
        const qsizetype at = text.indexOf(fragment, from);
        QVERIFY2(at >= 0,
                 qPrintable(QStringLiteral("%1 not found in order in: %2").arg(fragment, text)));
        from = at + fragment.size();
    }
    // The li tag's class attribute is fixed: the computed class names are
    // not written.
    if (line == 26)
        QVERIFY(!text.contains(QStringLiteral("$class_names")));
}

void TestSnippetsTags::walkerSeparatorsHoldOneBlank()
{
    const auto lines = linesOf(18);
    std::vector<int> blankLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (test::isBlank(lines[i]))
            blankLines.push_back(static_cast<int>(i) + 1);
    }
    QCOMPARE(blankLines, kWalkerSeparators);
    for (int number : blankLines)
        QCOMPARE(QString::fromStdString(lines[number - 1]), QStringLiteral(" "));
}

void TestSnippetsTags::walkerIndentsWithTabs()
{
    // The method's head and braces sit one tab in, its body two; the
    // template part above uses blanks only.
    const auto lines = linesOf(18);
    for (int number = 1; number <= 14; ++number)
        QVERIFY2(lines[number - 1].find('\t') == std::string::npos,
                 qPrintable(QString::number(number)));
    QVERIFY(lines[14].starts_with("\tfunction start_el(") && !lines[14].starts_with("\t\t"));
    QCOMPARE(QString::fromStdString(lines[15]), QStringLiteral("\t{"));
    for (int number = 17; number <= 44; ++number) {
        const std::string &line = lines[number - 1];
        if (line != " ")
            QVERIFY2(line.starts_with("\t\t") && line[2] != '\t',
                     qPrintable(QString::number(number)));
    }
    // The tab escape passed to str_repeat is written as an escape.
    QVERIFY(lines[17].find(R"(str_repeat( "\t", $depth ))") != std::string::npos);
}

void TestSnippetsTags::walkerAttributesLineUp()
{
    // The four $attributes statements line up their ? and their calls.
    const auto lines = linesOf(18);
    for (const char *column : {"?", "esc_attr("}) {
        const std::size_t first = lines[27].find(column);
        QVERIFY(first != std::string::npos);
        for (int number = 29; number <= 31; ++number)
            QVERIFY2(lines[number - 1].find(column) == first,
                     qPrintable(QStringLiteral("%1 on line %2").arg(column).arg(number)));
    }
}

void TestSnippetsTags::chineseOnlyWhereTheCatalogueHasIt()
{
    // Entries 22, 23 and 28 carry Chinese comments and markup; entry 18 only
    // in its two comment lines; every other tag entry is plain ASCII.
    int checked = 0;
    for (const SnippetEntry &row : catalogueEntries()) {
        const int entry = row.number;
        if (row.page > 2 || entry == 22 || entry == 23 || entry == 28)
            continue;
        const auto lines = linesOf(row.text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool comment = entry == 18 && (i == 0 || i == 11);
            QVERIFY2(test::isAscii(lines[i]) != comment,
                     qPrintable(QStringLiteral("entry %1 line %2").arg(entry).arg(i + 1)));
        }
        ++checked;
    }
    QVERIFY(checked > 0);
}

QTEST_APPLESS_MAIN(TestSnippetsTags)
#include "tst_snippets_tags.moc"
