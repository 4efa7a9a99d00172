// The functions.php entries of "主题开发常用拓展功能" where their exact form
// matters: lines at a place the layout leaves open, code fragments, steps in
// order, tabs against blanks, and the markup's indentation.
#include "catalogue/catalogue.h"
#include "platform/control_table.h"
#include "tests/support/test_support.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace quillo;

using test::indentOf;
using test::isBlank;
using test::kBannerTop;
using test::linesOf;

// Data-driven checks on the exact text of entries 82 to 98. Each _data slot builds rows, and
// QtTest runs the paired slot once per row. Whole-line, fragment and ordering checks go through
// catalogueEntry or linesOf. The remaining slots check the kind and width of the indentation.
class TestSnippetsThemeExtensions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void containedLines_data();
    void containedLines();
    void fragments_data();
    void fragments();
    void stepsInOrder_data();
    void stepsInOrder();
    void tabsOnlyWhereWritten_data();
    void tabsOnlyWhereWritten();
    void indentKindPerSection_data();
    void indentKindPerSection();
    void blankIndentsGoByFours_data();
    void blankIndentsGoByFours();
    void defineValuesShareOneColumn();
    void navigationMarkupIndents_data();
    void navigationMarkupIndents();
    void relatedPostCardIndents();
};

void TestSnippetsThemeExtensions::containedLines_data()
{
    // Lines whose place the layout leaves open but whose text is fixed.
    QTest::addColumn<int>("entry");
    // The text is a whole line, with its indentation, compared exactly.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("times");

    // times defaults to 1. The text is a std::string so that rows can pass built lines, such as a
    // 20-blank prefix or kBannerTop.
    const auto row = [](const char *name, int entry, const std::string &text, int times = 1) {
        QTest::newRow(name) << entry << QString::fromStdString(text) << times;
    };
    // clang-format off
    row("82 thumbnail test", 82, "    if( has_post_thumbnail() ){    //如果有特色缩略图，则输出缩略图地址");
    row("82 no image comment", 82, "            //如果日志中没有图片，则显示随机图片");
    row("82 random number", 82, "\t\t\t//$random = mt_rand(0, 4);");
    row("82 false address", 82, "            $post_thumbnail_src = false;    //如果需要随机图片请打开上面三行，关闭此行");
    row("82 echo", 82, "    echo $post_thumbnail_src;");
    row("83 entry comment", 83, "//翻译入口");
    row("83 request comment", 83, "//发起网络请求");
    row("83 translate", 83, "function translate1($query, $from, $to)");
    row("83 sign", 83, "function buildSign($query, $appID, $salt, $secKey)");
    row("83 call", 83, R"(function call($url, $args = null, $method = "post", $timeout = CURL_TIMEOUT, $headers = array()))");
    row("83 call once", 83, R"(function callOnce($url, $args = null, $method = "post", $withCookie = false, $timeout = CURL_TIMEOUT, $headers = array()))");
    row("83 convert", 83, "function convert(&$args)");
    row("83 title filter", 83, "function baidu_fanyi_title( $title ) {");
    row("83 salt", 83, "        'salt' => rand(10000,99999),");
    row("84 label", 84, "\t\t          <span class=\"post_navigation_title title\">Previous Post:</span>");
    row("85 label", 85, "\t\t          <span class=\"post_navigation_title title\">Next Post:</span>");
    row("86 loop", 86, "\twhile( have_posts() ) { the_post(); ?>");
    row("86 none found", 86, "\tif ( $i == 0 ) echo '<li>没有相关文章!</li>';");
    row("86 first-image call", 86, "\t                <div class=\"blog_post_banner blog_post_image\" style=\"background-image: url(<?php post_thumbnail_src();?>);\">");
    row("86 thumbnail comment", 86, "\t                <!-- .post-thumbnail -->");
    row("86 title link", 86, "\t                \t<a title=\"<?php the_title(); ?>\" href=\"<?php the_permalink(); ?>\"><?php the_title(); ?></a>");
    row("86 order", 86, "\t\t'orderby' => 'comment_date',");
    row("87 target pattern", 87, R"(            $pattern = '/target\s*=\s*"\s*_blank\s*"/';)");
    row("87 rel pattern", 87, R"(            $pattern = '/\srel\s*=/i';)");
    row("87 rel merged", 87, R"(                $newTag = preg_replace( '/(\srel\s*=\s*(["\'])(?![^"\']*\b[nd]ofollow\b))/i', '$1nofollow ', rtrim( $tag, '>' ), 1 );)");
    row("87 site address", 87, "        $srcUrl = get_option( 'siteurl' );");
    row("88 global post", 88, "    global $post;");
    row("89 post type", 89, "        $query->set('post_type', 'post');");
    // This line must occur exactly twice in entry 90.
    row("90 message", 90, "            '正在维护，请稍后在来',", 2);
    row("90 status", 90, "            array( 'response' => '503' )");
    row("91 protocol test", 91, R"(    if ( preg_match( '/1\.0/', $_SERVER['SERVER_PROTOCOL'] ) ) { )");
    row("93 log file comment", 93, "        //生成日志文件");
    row("93 content type", 93, "            CURLOPT_HTTPHEADER => array( 'Content-Type: text/plain' ),");
    row("94 new name", 94, "            $name = date('YmdHis') . rand(10,99) . '.' . $ext;//为了避免时间重复，再加一段2位的随机数");
    row("95 post type", 95, "        $query->set('post_type', 'post');");
    row("97 list start", 97, "\t$output = '<ul class=\"no-bullet thumbnails jr_col_3\">';");
    row("97 thumbnail key", 97, "\t\t'meta_key' => '_thumbnail_id',");
    row("97 showposts", 97, "\t\t'showposts' => $num, // 默认显示9个特色图像");
    row("97 posts per page", 97, "\t\t'posts_per_page' => $num, // 默认显示9个特色图像");
    row("97 order by", 97, "\t\t'orderby' => 'date', // 按发布时间先后顺序获取特色图像，可选：'title'、'rand'、'comment_count'等");
    row("97 loop end", 97, "\t\tendwhile;");
    row("98 image comment", 98, " * 文章图");
    row("98 size comment", 98, " * 特色图");
    row("98 thumbnail size", 98, " * thumbnail (缩略图尺寸)");
    row("98 medium size", 98, " * medium （中等尺寸）");
    row("98 large size", 98, " * large （大尺寸）");
    row("98 full size", 98, " * full （原始尺寸）");
    // The title must be preceded by exactly twenty blanks and nothing else.
    row("98 ranking title", 98, std::string(20, ' ') + "评论排行");
    row("98 block comment ends", 98, " */", 3);
    // The banner's top line must occur as a whole line exactly once.
    row("98 banner top", 98, kBannerTop);
    row("98 post comments", 98, "\t\t// 当前文章评论");
    row("98 all comments", 98, "\t\t// 所有评论");
    row("98 commenters", 98, "\t// 计算评论的人数");
    row("98 comment count", 98, "\t// 获取评论数量");
    row("98 outside a post", 98, "\t\t// 非文章下忽略 直接调用 count");
    row("98 site-wide count", 98, "\t\t\t// 计算访客个人在整站的评论总数");
    row("98 ranking", 98, "function max_comment_user( $limit = 4 ) {");
    row("98 post image", 98, "function get_post_image( $id, $size = 'large', $default = false ) {");
    row("98 catch image", 98, "function get_catch_image() {");
    // clang-format on
}

void TestSnippetsThemeExtensions::containedLines()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(int, times);
    const auto lines = linesOf(entry);
    const std::string wanted = text.toStdString();
    // std::count compares whole lines for equality, so a match needs identical indentation and no
    // trailing blank. The count must equal times exactly, so both a missing line and an extra copy
    // fail; for example, "90 message" needs exactly 2.
    QCOMPARE(static_cast<int>(std::count(lines.begin(), lines.end(), wanted)), times);
}

void TestSnippetsThemeExtensions::fragments_data()
{
    // Code and markup quoted exactly, wherever in the text they stand.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("times");

    const auto row = [](int entry, const char *fragment, int times = 1) {
        // The row name includes the fragment itself, so a failure shows which fragment was
        // miscounted.
        QTest::addRow("entry %d %s", entry, fragment)
            << entry << QString::fromUtf8(fragment) << times;
    };
    // clang-format off
    row(82, "get_post_thumbnail_id($post->ID)");
    row(82, "mt_rand(0, 4)");
    row(84, R"(<i class="fa fa-angle-double-left"></i>)");
    row(84, R"(<span class="post_navigation_title title">Previous Post:</span>)");
    // rel="prev" must appear exactly three times in entry 84, and the same holds for rel="next" in
    // entry 85.
    row(84, R"(rel="prev")", 3);
    row(84, "display: block;height:60px;width:60px;background-image: url(");
    // The permalink call must appear exactly four times.
    row(84, "get_permalink( $previous_post )", 4);
    row(85, R"(<i class="fa fa-angle-double-right"></i>)");
    row(85, R"(<span class="post_navigation_title title">Next Post:</span>)");
    row(85, R"(rel="next")", 3);
    row(85, "get_permalink( $next_post )", 4);
    row(86, "background-image: url(<?php post_thumbnail_src();?>);");
    row(86, R"(<a title="<?php the_title(); ?>" href="<?php the_permalink(); ?>">)", 2);
    row(86, R"(class="blog_post_container col-md-4 post-81 post type-post status-publish format-image )"
            R"(has-post-thumbnail hentry category-life-style tag-girl tag-work post_format-post-format-image")");
    row(87, R"(' target="_blank" ')");
    row(87, R"(' rel="nofollow" ')");
    row(87, "PREG_SET_ORDER");
    row(88, R"('<a$1href=$2$3.$4$5 alt="' . $post->post_title . '" title="' . $post->post_title . '"$6>')");
    row(93, R"("http://data.zz.baidu.com/urls?site=)");
    row(93, R"(( defined( 'THEME_DIR' ) ? THEME_DIR : get_template_directory() ) . "/baiduSubmit.txt")");
    row(93, R"("\n提交失败：")");
    row(93, R"(":\n网址：")");
    row(93, R"("\n提交成功：")");
    row(96, R"('/.*\/avatar\/(.*)\?s=([\d]+)&.*/')");
    row(96, R"('<img src="https://secure.gravatar.com/avatar/$1?s=$2&d=mm" class="avatar avatar-$2" height="50" width="50">')");
    row(97, "wp_get_attachment_image_src( get_post_thumbnail_id(get_the_ID()) )");
    row(97, R"(title="图片来源:' . get_the_title() . '")");
    row(97, "wp_reset_postdata();");
    row(98, "get_comments( 'status=approve&type=comment&post_id='.$postid )");
    row(98, "get_comment_count($postid)");
    row(98, "get_comment_count()");
    row(98, "get_comments( array( 'author_email' => $email ) )");
    row(98, "get_bloginfo( 'admin_email' )");
    row(98, "wp_get_attachment_image_src( get_post_thumbnail_id( $id ), $size )");
    row(98, R"(<ul class="items attention">)");
    row(98, R"(class="item tips-top")");
    row(98, R"(rel="nofollow" target="_blank")");
    // clang-format on
}

void TestSnippetsThemeExtensions::fragments()
{
    QFETCH(int, entry);
    QFETCH(QString, fragment);
    QFETCH(int, times);
    // The fragment is counted in the entry's whole text, so it may sit anywhere, span lines or
    // share a line with other code, but its number of occurrences must equal times.
    const QString text = platform::toQString(catalogueEntry(entry)->text);
    QCOMPARE(text.count(fragment), times);
}

void TestSnippetsThemeExtensions::stepsInOrder_data()
{
    // Fields, settings and functions in the order the code runs them.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("steps");

    const auto row = [](const char *name, int entry, const QStringList &steps) {
        QTest::newRow(name) << entry << steps;
    };
    // Each list is ordered as the steps must appear in the entry's text.
    row("83 request fields", 83,
        {"'q' =>", "'appid' =>", "'salt' =>", "'from' =>", "'to' =>", "$args['sign']",
         "call(URL, $args)", "json_decode("});
    row("83 functions", 83,
        {"function translate1(", "function buildSign(", "function call(", "function callOnce(",
         "function convert(", "function baidu_fanyi_title("});
    row("86 query", 86,
        {"'category__in' =>", "'post__not_in' =>", "'caller_get_posts' => 1",
         "'orderby' => 'comment_date'", "'posts_per_page' => $post_num"});
    row("92 mailer", 92,
        {"->IsSMTP();", "->FromName =", "->From =", "->Host =", "->Port =", "->SMTPSecure = '';",
         "->SMTPAuth = true;", "->Username =", "->Password ="});
    row("93 transfer", 93,
        {"CURLOPT_URL =>", "CURLOPT_POST => true", "CURLOPT_RETURNTRANSFER => true",
         "CURLOPT_POSTFIELDS =>", "CURLOPT_HTTPHEADER =>", "curl_exec(", "time()", "filemtime(",
         "提交失败", "提交成功", "fwrite(", "fclose("});
    row("97 query", 97,
        {"'meta_key' =>", "'showposts' =>", "'posts_per_page' =>", "'orderby' =>",
         "'ignore_sticky_posts' => 1", "'order' => 'DESC'"});
    row("98 record", 98,
        {"'recent_id' =>", "'author' =>", "'email' =>", "'url' =>", "'date' =>", "'number' => 1",
         "'content' =>", "'count' =>", "'total_count' =>"});
    row("98 functions", 98,
        {"function comments_data(", "function get_catch_image(", "function get_post_image(",
         "function max_comment_user("});
}

void TestSnippetsThemeExtensions::stepsInOrder()
{
    QFETCH(int, entry);
    QFETCH(QStringList, steps);
    const QString text = platform::toQString(catalogueEntry(entry)->text);
    // Each step is searched for only from just past the end of the previous match. The steps must
    // therefore appear in this order without overlapping, with any text between them. A step that
    // occurs only before its predecessor fails even though it is present.
    qsizetype from = 0;
    for (const QString &step : steps) {
        const qsizetype at = text.indexOf(step, from);
        // The failure message names the first step that could not be found in order.
        QVERIFY2(at >= 0, qPrintable(step));
        from = at + step.size();
    }
}

void TestSnippetsThemeExtensions::tabsOnlyWhereWritten_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("holdsTabs");
    // If the group is missing, QVERIFY returns from the data slot, leaving no rows.
    const GroupBox *const group = test::groupCaptioned("主题开发常用拓展功能");
    QVERIFY(group);
    for (const SnippetEntry &entry : group->entries) {
        // Entries of any kind other than EntryKind::Snippet get no row.
        if (entry.kind != EntryKind::Snippet)
            continue;
        // Entries numbered up to 86 and from 97 on must contain a tab, and entries 87 to 96 must
        // contain none. For example, entry 90 expects false and entry 98 expects true.
        const bool tabs = entry.number <= 86 || entry.number >= 97;
        QTest::addRow("entry %d", entry.number) << entry.number << tabs;
    }
}

void TestSnippetsThemeExtensions::tabsOnlyWhereWritten()
{
    QFETCH(int, entry);
    QFETCH(bool, holdsTabs);
    const std::string_view text = catalogueEntry(entry)->text;
    // Any tab anywhere in the text counts here, not only in indentation.
    QCOMPARE(text.find('\t') != std::string_view::npos, holdsTabs);
}

void TestSnippetsThemeExtensions::indentKindPerSection_data()
{
    // Sections of the tab entries indented by one kind of character only;
    // comment lines inside /** */ and banner titles are left out.
    QTest::addColumn<int>("entry");
    // first and last are 1-based and inclusive. When tabs is true, the indents in the range may
    // hold no blank; when it is false, they may hold no tab.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("tabs");
    QTest::newRow("83 translation client") << 83 << 4 << 109 << false;
    QTest::newRow("83 title filter") << 83 << 112 << 121 << true;
    QTest::newRow("84 function") << 84 << 1 << 8 << true;
    QTest::newRow("84 after the markup") << 84 << 25 << 30 << true;
    QTest::newRow("85 function") << 85 << 1 << 8 << true;
    QTest::newRow("85 after the markup") << 85 << 25 << 30 << true;
    QTest::newRow("86 query") << 86 << 4 << 19 << true;
    QTest::newRow("97 function") << 97 << 4 << 27 << true;
    QTest::newRow("98 whole text") << 98 << 1 << 140 << true;
}

void TestSnippetsThemeExtensions::indentKindPerSection()
{
    QFETCH(int, entry);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, tabs);
    const auto lines = linesOf(entry);
    // This guards the loop's reads so that a range running past the entry's end fails instead of
    // reading out of bounds.
    QVERIFY(last <= static_cast<int>(lines.size()));
    for (int number = first; number <= last; ++number) {
        const std::string &line = lines[number - 1];
        const bool bannerTitle = number > 1 && lines[number - 2] == kBannerTop;
        // Lines inside a block comment start with " *", a single blank, and would otherwise fail
        // every section that uses tabs.
        if (line.starts_with(" *") || bannerTitle)
            continue;
        const std::string indent = indentOf(line);
        // The indent is searched for the forbidden kind of character: in a tab section "\t  "
        // fails, while an empty indent passes in either kind.
        QVERIFY2(indent.find(tabs ? ' ' : '\t') == std::string::npos,
                 qPrintable(QStringLiteral("line %1").arg(number)));
    }
}

void TestSnippetsThemeExtensions::blankIndentsGoByFours_data()
{
    QTest::addColumn<int>("entry");
    // These are the entries that tabsOnlyWhereWritten requires to hold no tab, so their indents
    // are made of blanks alone.
    for (int entry = 87; entry <= 96; ++entry)
        QTest::addRow("entry %d", entry) << entry;
}

void TestSnippetsThemeExtensions::blankIndentsGoByFours()
{
    // Four blanks per level; the banners' titles of 90 and 93 sit 28 and
    // 20 blanks in, the block comments' inner lines one blank.
    QFETCH(int, entry);
    const auto lines = linesOf(entry);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // Inner lines of block comments, with their single blank, and blank lines are exempt from
        // both checks.
        if (line.starts_with(" *") || isBlank(line))
            continue;
        // An indent of 8 passes and one of 6 fails. The banner titles at 28 and 20 blanks pass
        // because both are multiples of 4.
        QVERIFY2(indentOf(line).size() % 4 == 0, qPrintable(QStringLiteral("line %1").arg(i + 1)));
        // No line may end in a blank, except entry 91's third line (i == 2), whose text in the "91
        // protocol test" row ends with "{ ".
        QVERIFY2(!line.ends_with(' ') || (entry == 91 && i == 2),
                 qPrintable(QStringLiteral("trailing blank on line %1").arg(i + 1)));
    }
}

void TestSnippetsThemeExtensions::defineValuesShareOneColumn()
{
    const auto lines = linesOf(83);
    std::vector<std::size_t> columns;
    for (int number = 4; number <= 7; ++number) {
        const std::string &line = lines[number - 1];
        // The search finds the closing quote and comma after the constant's name, and the value is
        // looked for after these two characters.
        const std::size_t comma = line.find("\",");
        QVERIFY(line.starts_with("define(\"") && comma != std::string::npos);
        // This records the column of the first non-blank character after the comma, where the
        // define's value begins.
        columns.push_back(line.find_first_not_of(' ', comma + 2));
    }
    // All four values must start in the same column as the first one.
    QVERIFY(std::ranges::all_of(columns, [&](std::size_t c) { return c == columns.front(); }));
}

void TestSnippetsThemeExtensions::navigationMarkupIndents_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("previous") << 84;
    QTest::newRow("next") << 85;
}

void TestSnippetsThemeExtensions::navigationMarkupIndents()
{
    // The markup inside the one string: two tabs, then 6, 8 or 10 blanks.
    QFETCH(int, entry);
    const auto lines = linesOf(entry);
    QVERIFY(lines[8].ends_with("\">") && lines[8].find("'<div") != std::string::npos);
    for (int number = 10; number <= 24; ++number) {
        const std::string indent = indentOf(lines[number - 1]);
        QVERIFY2(indent == "\t\t" + std::string(6, ' ') || indent == "\t\t" + std::string(8, ' ')
                     || indent == "\t\t" + std::string(10, ' '),
                 qPrintable(QStringLiteral("line %1").arg(number)));
    }
    QVERIFY(lines[23].ends_with("';"));
    QVERIFY(lines[24].find('\'') == std::string::npos);
}

void TestSnippetsThemeExtensions::relatedPostCardIndents()
{
    // After the loop head PHP is left, an empty line, then the card: 14
    // lines of one tab and 4, 8, 12 or 16 blanks, and PHP again.
    const auto lines = linesOf(86);
    // The loop head must appear as one whole line, tab included; its index anchors every check
    // below.
    const auto loop =
        std::ranges::find(lines, std::string("\twhile( have_posts() ) { the_post(); ?>"));
    QVERIFY(loop != lines.end());
    const std::size_t head = static_cast<std::size_t>(loop - lines.begin());
    // head + 16 is the last index read, by the check on the PHP line that follows the card.
    QVERIFY(head + 16 < lines.size());
    // The line right after the loop head must have zero length, not merely be blank.
    QCOMPARE(QString::fromStdString(lines[head + 1]), QString());
    for (std::size_t i = head + 2; i < head + 16; ++i) {
        std::string indent = indentOf(lines[i]);
        // An indent longer than one character that ends in a tab belongs to the heading's link, so
        // the line before it must hold "<h4 ".
        if (indent.size() > 1 && indent.ends_with('\t')) {
            // Only the link inside the heading sits a tab further in.
            QVERIFY2(lines[i - 1].find("<h4 ") != std::string::npos,
                     qPrintable(QStringLiteral("line %1").arg(i + 1)));
            // Dropping that extra tab lets the rest of the indent be checked like any other card
            // line.
            indent.pop_back();
        }
        // For an empty indent this subtraction wraps around, but the starts_with('\t') test below
        // then fails before the number matters.
        const std::size_t blanks = indent.size() - 1;
        // Exactly one leading tab, then 4, 8, 12 or 16 blanks: "\t" followed by 8 blanks passes,
        // while 6 blanks or a second tab fails.
        QVERIFY2(indent.starts_with('\t') && indent.find('\t', 1) == std::string::npos
                     && blanks % 4 == 0 && blanks >= 4 && blanks <= 16,
                 qPrintable(QStringLiteral("line %1").arg(i + 1)));
    }
    // The card's first line is the post container's opening div.
    QVERIFY(lines[head + 2].starts_with(
        "\t    <div id=\"post-81\" class=\"blog_post_container col-md-4 post-81 "));
    // The card's fourteenth line, head + 15, is the closing div.
    QCOMPARE(QString::fromStdString(lines[head + 15]), QStringLiteral("\t    </div>"));
    // PHP resumes right after the card with the counter increment and the query reset.
    QCOMPARE(QString::fromStdString(lines[head + 16]),
             QStringLiteral("\t<?php $i++;} wp_reset_query();"));
}

QTEST_APPLESS_MAIN(TestSnippetsThemeExtensions)
#include "tst_snippets_theme_extensions.moc"
