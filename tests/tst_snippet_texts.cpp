// Every snippet text against the sizes the catalogue gives for it: line
// counts, byte counts in the GBK, CR LF form, the rule for a final line end,
// and that GBK holds every character. Then the forms that entries of several
// groups share: lines quoted at their line numbers, banner comments and
// full-width punctuation.
#include "catalogue/catalogue.h"
#include "tests/support/test_support.h"
#include "update/transcode.h"

#include <QTest>

#include <algorithm>
#include <string>

using namespace quillo;

namespace {

// One row of kExpected: the catalogue entry number, how many lines its text must have, its
// expected size once encoded as GBK with CR LF line ends, and whether the text must end with a
// line end.
struct Expected {
    int entry;
    int lines;
    int gbkBytes; // 0: no count given
    bool endsWithLineEnd;
};

// clang-format off
constexpr Expected kExpected[] = {
    {1, 1, 26, false}, {2, 1, 0, false}, {3, 1, 0, false}, {4, 1, 0, false}, {5, 1, 0, false},
    {6, 1, 0, false}, {7, 1, 0, false}, {8, 1, 0, false}, {9, 1, 0, false}, {10, 1, 0, false},
    {11, 1, 0, false}, {12, 1, 0, false}, {13, 1, 0, false}, {14, 1, 0, false},
    {15, 1, 0, false}, {16, 1, 0, false}, {17, 5, 188, false}, {18, 46, 0, false},
    {19, 1, 0, false}, {20, 1, 0, false}, {21, 1, 0, false}, {22, 5, 218, false},
    {23, 7, 269, false}, {24, 1, 0, false}, {25, 1, 0, false}, {26, 1, 0, false},
    {27, 1, 0, false}, {28, 1, 50, false}, {29, 1, 0, false}, {30, 1, 0, false},
    {31, 1, 0, false}, {32, 1, 0, false}, {33, 1, 0, false}, {34, 1, 0, false},
    {35, 1, 0, false}, {36, 1, 0, false}, {37, 1, 0, false}, {38, 1, 0, false},
    {39, 1, 0, false}, {40, 1, 0, false}, {41, 1, 0, false}, {42, 1, 0, false},
    {43, 1, 0, false}, {44, 1, 0, false}, {45, 1, 0, false}, {46, 1, 0, false},
    {47, 1, 0, false}, {48, 1, 0, false},
    {49, 1, 19, false}, {50, 1, 0, false}, {51, 1, 0, false}, {52, 1, 0, false},
    {53, 1, 0, false}, {54, 1, 0, false}, {55, 1, 0, false}, {56, 1, 0, false},
    {57, 1, 0, false}, {58, 1, 0, false}, {59, 1, 0, false}, {60, 1, 0, false},
    {61, 1, 0, false}, {62, 1, 0, false}, {63, 1, 0, false}, {64, 1, 69, false},
    {65, 1, 59, false}, {66, 1, 0, false}, {67, 1, 0, false}, {68, 1, 0, false},
    {69, 1, 106, false}, {70, 1, 84, false}, {71, 1, 259, false},
    {72, 33, 0, false}, {73, 3, 0, false}, {74, 3, 0, false}, {75, 5, 0, false},
    {76, 5, 0, false}, {77, 8, 0, false}, {78, 3, 0, false}, {79, 10, 0, false},
    {80, 23, 0, false}, {81, 36, 0, false},
    {82, 23, 0, false}, {83, 121, 0, false}, {84, 30, 0, false}, {85, 30, 0, true},
    {86, 36, 0, false}, {87, 32, 0, false}, {88, 11, 0, false}, {89, 10, 0, false},
    {90, 12, 0, false}, {91, 9, 0, false}, {92, 12, 0, false}, {93, 44, 0, false},
    {94, 8, 0, false}, {95, 7, 0, false}, {96, 6, 0, false}, {97, 27, 0, true},
    {98, 140, 0, true},
};
// clang-format on

int lineCount(std::string_view text, bool endsWithLineEnd)
{
    // Only '\n' is counted, since sizes() has already rejected any '\r'. When the text ends with a
    // line end, that final '\n' closes the last line, so breaks equal lines. Otherwise the last
    // line has no '\n' and one more is added. For example, "a\nb" gives 1 + 1 = 2, and "a\nb\n"
    // with the flag set gives 2.
    const auto breaks = std::count(text.begin(), text.end(), '\n');
    return static_cast<int>(endsWithLineEnd ? breaks : breaks + 1);
}

} // namespace

// A Qt Test class. QTest calls each *_data slot first to build a table of named rows, then runs
// the slot of the same name once per row. QFETCH reads each column by the name and type given to
// addColumn, so the two must match.
class TestSnippetTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizes_data();
    void sizes();
    void quotedLines_data();
    void quotedLines();
    void banners_data();
    void banners();
    void fullWidthPunctuation_data();
    void fullWidthPunctuation();
};

// Builds one row per element of kExpected, named "entry N", so a failure report names the entry
// whose text is off.
void TestSnippetTexts::sizes_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("gbkBytes");
    QTest::addColumn<bool>("endsWithLineEnd");
    for (const Expected &e : kExpected) {
        QTest::addRow("entry %d", e.entry) << e.entry << e.lines << e.gbkBytes << e.endsWithLineEnd;
    }
}

// Checks one entry's text in a set order. First that it exists, is a snippet and is written. Then
// the line-end rules, then the line count, and last the GBK encoding with its byte size.
void TestSnippetTexts::sizes()
{
    QFETCH(int, entry);
    QFETCH(int, lines);
    QFETCH(int, gbkBytes);
    QFETCH(bool, endsWithLineEnd);

    // A null pointer fails the QVERIFY, which stops this row before anything is dereferenced.
    const SnippetEntry *snippet = catalogueEntry(entry);
    QVERIFY(snippet);
    QCOMPARE(snippet->kind, EntryKind::Snippet);
    const std::string_view text = snippet->text;
    QVERIFY2(!text.empty(), "the text is not written");

    // Stored texts must use bare '\n' line ends. The CR LF form is made only by gbkCrLf, so a
    // stored '\r' would break both the line count and the byte size.
    QVERIFY2(text.find('\r') == std::string_view::npos, "lines are separated by \\n alone");
    // The flag in kExpected must agree with the text itself. lineCount relies on that flag to
    // decide whether the final '\n' ends a line or a new line follows it.
    QCOMPARE(text.ends_with('\n'), endsWithLineEnd);
    QVERIFY2(!text.ends_with("\n\n"), "at most one final line end");
    // Entry 17 expects 5 lines and no final line end. Its text must therefore hold exactly 4 '\n'
    // characters: 4 + 1 = 5.
    QCOMPARE(lineCount(text, endsWithLineEnd), lines);

    // Because the text is already known to be non-empty, an empty result here can only mean the
    // encoding step gave up.
    const std::string gbk = test::gbkCrLf(text);
    QVERIFY2(!gbk.empty(), "GBK holds every character");
    // Decoding the GBK back to UTF-8 must give the same text with CR LF line ends. Any character
    // that GBK maps to something else would show up here as a mismatch.
    QCOMPARE(transcode(gbk, "GBK", "UTF-8"), test::withCrLf(text));
    // The size is checked only where kExpected gives one. It counts the added CR bytes too: entry
    // 17's four line ends take two bytes each in the 188.
    if (gbkBytes != 0)
        QCOMPARE(static_cast<int>(gbk.size()), gbkBytes);
}

// Each row pins one line of an entry to its exact text, including indentation, tabs, trailing
// blanks and empty lines.
void TestSnippetTexts::quotedLines_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("line"); // 1-based; negative counts from the end
    QTest::addColumn<QString>("text");

    // QString::fromStdString reads the literal as UTF-8. That lets the Chinese text in these rows
    // compare equal with catalogue lines converted the same way in quotedLines.
    const auto row = [](int entry, int line, const std::string &text) {
        QTest::addRow("entry %d line %d", entry, line)
            << entry << line << QString::fromStdString(text);
    };
    const auto blockComment = [&row](int entry, const std::string &title) {
        row(entry, 1, "/**");
        row(entry, 2, " * " + title);
        row(entry, 3, " */");
    };

    // Quoted lines stay whole, however long.
    // clang-format off
    // Entry 18, the menu walker.
    row(18, 1, "<?php //此代码放入导航菜单ul中 ?>");
    row(18, 2, "<?php");
    row(18, 3, "if ( has_nav_menu( 'top' ) ) :");
    row(18, 5, "    'theme_location' => 'top',");
    row(18, 8, "        'menu_class'=>'dropdown-menu',");
    row(18, 10, "        'depth' => 0, ) );");
    row(18, 11, "endif;?> ");
    row(18, 12, "//自定义nav class,放置functions.php中");
    row(18, 13, "class description_walker extends Walker_Nav_Menu");
    row(18, 14, "{");
    row(18, 16, "\t{");
    row(18, 45, "\t}");
    row(18, 46, "}");

    row(72, 4, "add_filter('show_admin_bar', '__return_false');");
    row(72, 5, "remove_action('wp_head', 'feed_links', 2);");
    row(72, 10, "remove_action('wp_head', 'parent_post_rel_link', 10, 0);");
    row(72, 24, "remove_action('publish_future_post', 'check_and_publish_future_post', 10, 1);");
    row(72, 28, "remove_filter('rest_pre_serve_request', '_oembed_rest_pre_serve_request', 10, 4);");
    row(72, 29, "remove_filter('oembed_dataparse', 'wp_filter_oembed_result', 10);");
    row(72, 33, "add_shortcode('reply', 'reply_to_read');");
    row(73, 1, "add_filter('pre_site_transient_update_core',function($a){return null;}); // 关闭核心提示");
    row(73, 2, "add_filter('pre_site_transient_update_plugins',function($a){return null;}); // 关闭插件提示");
    row(73, 3, "add_filter('pre_site_transient_update_themes',function($a){return null;}); // 关闭主题提示");
    row(74, 1, "remove_action('admin_init','_maybe_update_core');// 禁止 WordPress 检查更新");
    row(74, 2, "remove_action('admin_init','_maybe_update_plugins');// 禁止 WordPress 更新插件");
    row(74, 3, "remove_action('admin_init','_maybe_update_themes'); // 禁止 WordPress 更新主题");
    row(75, 1, "//禁用文章自动保存");
    row(75, 2, "add_action('wp_print_scripts','disable_autosave');");
    row(75, 5, "}");
    row(76, 1, "//禁用文章修订版本");
    row(76, 2, "add_filter( 'wp_revisions_to_keep', 'specs_wp_revisions_to_keep', 10, 2 );");
    row(77, 1, "// 阻止站内文章互相Pingback ");
    row(77, 3, "    $home = get_option( 'home' );");
    row(77, 7, "}");
    row(77, 8, "add_action('pre_ping','theme_noself_ping');");
    row(78, 1, "// 禁用难用的Gutenberg（古腾堡） 编辑器");
    row(78, 2, "add_filter('use_block_editor_for_post', '__return_false');");
    row(79, 1, "/**");
    row(79, 2, " * 禁止后台加载谷歌字体");
    row(79, 3, " */");
    row(79, 10, "add_action('init', 'wp_remove_open_sans_from_wp_core');");
    row(80, 5, "\tremove_action('wp_head', 'print_emoji_detection_script', 7);");
    row(80, 14, "add_action(is_admin() ? 'admin_init' : 'init', 'disable_emojis');");
    row(80, 20, "\t} else {");
    row(80, 22, "\t}");
    row(80, 23, "}");
    row(81, 4, "add_filter( 'get_avatar' , 'mervan_custom_avatar' , 10 , 5 );");
    row(81, 9, "    // $id_or_email的值：后台右上角登录用户头像为id，其他为邮箱，下面做一个判断");
    row(81, 28, "    // 参数404 onerror 方法 - 速度最快");
    // The avatar comes from Gravatar's secure host, the fallback through onerror.
    row(81, 29, "    $avatar = \"<img alt='{$alt}' src='//secure.gravatar.com/avatar/{$email_hash}?d=404' "
                "onerror='javascript:this.src=\\\"{$src}\\\";this.onerror=null;' "
                "class='avatar avatar-{$size} photo' height='{$size}' width='{$size}' />\";");
    row(81, 31, "    // 参数default_img 方法 - 速度稍逊");
    row(81, 32, "    // $src = urlencode( $src );");
    // The adjacent string literals join into one quoted line. In C++ the sequence \\\" yields the
    // two characters \" inside the quoted text.
    row(81, 33, "    //$avatar = \"<img alt='{$alt}' src='//secure.gravatar.com/avatar/{$email_hash}?d={$src}' "
                "class='avatar avatar-{$size} photo' height='{$size}' width='{$size}' />\";");
    row(81, 36, "}");

    row(82, 4, "function post_thumbnail_src(){");
    row(82, -1, "}");

    row(83, 4, R"(define("CURL_TIMEOUT",   10);)");
    row(83, 5, R"(define("URL",            "http://api.fanyi.baidu.com/api/trans/vip/translate");)");
    row(83, 6, R"(define("APP_ID",         "替换为您的APPID"); //替换为您的APPID)");
    row(83, 7, R"(define("SEC_KEY",        "替换为您的密钥");//替换为您的密钥)");
    // In the C++ literal, "\\x00" is a backslash followed by x00. The expected line therefore
    // holds the characters \x00-\x7f as text, not control bytes.
    row(83, 113, "\t$result = preg_match( '/[^\\x00-\\x7f]/', $title ) ? translate1( $title, 'zh', 'en' ) : array();");
    row(83, -1, "add_filter( 'sanitize_title', 'baidu_fanyi_title', 1 );");
    row(83, -2, "}");
    row(83, -3, "");

    row(84, 1, "// 上一篇文章");
    row(84, 2, "function my_get_previous_post() {");
    row(84, 9, "\t\t$output .= '<div class=\"post_navigation_item post_navigation_prev has_post_thumbnail  col-md-6\">");
    row(84, 24, "\t\t      </div>';");
    row(84, -1, "}");

    row(85, 1, "// 下一篇文章");
    row(85, 2, "function my_get_next_post() {");
    row(85, 9, "\t\t$output .= '<div class=\"post_navigation_item post_navigation_next has_post_thumbnail pull-right col-md-6\">");
    row(85, 24, "\t\t      </div>';");
    row(85, -1, "}");

    row(86, 4, "function link_post() {");
    row(86, -1, "}");

    blockComment(87, "外部链接自动加nofollow");
    row(87, 4, "add_filter( 'the_content', 'link_nofollow');");
    row(87, 5, "function link_nofollow( $content ) {");
    row(87, -3, "");
    row(87, -2, "    return $content;");

    blockComment(88, "图片自动alt标签");
    row(88, 4, "add_filter('the_content', 'auto_images_alt');");
    row(88, 5, "function auto_images_alt($content) {");

    blockComment(89, "搜索结果排除页面");
    row(89, 4, "add_filter('pre_get_posts','kelvo_exclude_page_from_search');");
    row(89, 5, "function kelvo_exclude_page_from_search($query) {");

    row(90, 4, "if( 判断是否开启维护模式 ) add_action( 'get_header', 'wp_maintenance_mode' );");
    row(90, 5, "function wp_maintenance_mode() {");

    row(91, 1, "add_action( 'login_init','wlp_filter_http' );");
    row(91, 2, "function wlp_filter_http() {");
    row(91, 4, "        wlp_forbidden();");
    row(91, 5, "    }");
    row(91, 6, "}");
    row(91, 7, "function wlp_forbidden() {");
    row(91, 8, "    wp_die( '禁止访问', '禁止访问', array( 'response' => 403 ) );");
    row(91, 9, "}");

    row(92, 1, "add_action( 'phpmailer_init', 'mail_smtp' );");
    row(92, 2, "function mail_smtp( $phpmailer ) {");
    row(92, 3, "    $phpmailer->IsSMTP();");
    row(92, 4, "    $phpmailer->FromName = '发件人名称';");
    row(92, 5, "    $phpmailer->From = '邮件地址';");
    row(92, 6, "    $phpmailer->Host = 'SMTP服务器地址';");
    row(92, 7, "    $phpmailer->Port = 'SMTP服务器端口';");
    row(92, 8, "    $phpmailer->SMTPSecure = '';");
    row(92, 9, "    $phpmailer->SMTPAuth = true;");
    row(92, 10, "    $phpmailer->Username = '邮箱';");
    row(92, 11, "    $phpmailer->Password = '密码';");
    row(92, 12, "}");

    row(93, 4, "");
    row(93, 5, "date_default_timezone_set('Asia/Shanghai');");
    row(93, 6, "add_action( 'publish_post', 'publish_bd_submit', 999 );");
    row(93, 7, "");
    row(93, 8, "function publish_bd_submit( $post_ID ) {");
    row(93, 13, "    if ( ( $post->post_status ?? '' ) != 'publish' ) {");
    row(93, 28, "        $file = ( defined( 'THEME_DIR' ) ? THEME_DIR : get_template_directory() ) . \"/baiduSubmit.txt\";");

    row(94, 1, "    add_filter('wp_handle_upload_prefilter', 'custom_upload_filter' );");
    row(94, 2, "        function custom_upload_filter( $file ){");
    row(94, 7, "            return $file;");
    row(94, 8, "        }");

    row(95, 1, "function search_filter_page($query) {");
    row(95, 7, "add_filter('pre_get_posts','search_filter_page');");

    row(96, 1, "    add_filter('get_avatar', '_get_ssl2_avatar');");
    row(96, 2, "//官方Gravatar头像调用ssl头像链接");
    row(96, 3, "function _get_ssl2_avatar($avatar) {");
    row(96, 6, "}");

    row(97, 4, "");
    row(97, 5, "function attachmentimage( $num = 9 ) {");
    row(97, -1, "}");

    row(98, 1, "/**");
    row(98, 2, " * 评论数据");
    row(98, 3, " */");
    row(98, 4, "function comments_data( $postid = false ) {");
    row(98, 5, "");
    row(98, -1, "}");
    // clang-format on
}

void TestSnippetTexts::quotedLines()
{
    QFETCH(int, entry);
    QFETCH(int, line);
    QFETCH(QString, text);
    const auto lines = test::linesOf(entry);
    const int count = static_cast<int>(lines.size());
    const int index = line > 0 ? line - 1 : count + line;
    QVERIFY(index >= 0 && index < count);
    QCOMPARE(QString::fromStdString(lines[index]), text);
}

// One row per entry that opens with a banner comment; the title column holds the middle line
// exactly as written.
void TestSnippetTexts::banners_data()
{
    // A banner comment opens these texts: its title line between the two
    // lines of asterisks, indented by tabs or blanks as written.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("title");
    const auto banner = [](int entry, const std::string &title) {
        QTest::addRow("entry %d", entry) << entry << QString::fromStdString(title);
    };
    banner(72, "\t\t\t去除多余代码");
    banner(80, "\t\t\t\t\t\t\t禁用表情");
    banner(81, "\t\t\t\t\t\t\t随机加载头像");
    banner(82, "\t\t\t获取文章第一张图片");
    banner(83, "\t\t自动翻译英文标题（百度翻译API）");
    banner(86, "\t\t\t相关文章");
    // std::string(28, ' ') builds 28 blanks. The title line must start with exactly that many, not
    // with tabs.
    banner(90, std::string(28, ' ') + "维护模式");
    banner(93, std::string(20, ' ') + "百度主动推送");
    banner(97, std::string(20, ' ') + "输出文章特色图");
}

void TestSnippetTexts::banners()
{
    QFETCH(int, entry);
    QFETCH(QString, title);
    const auto lines = test::linesOf(entry);
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines[0], test::kBannerTop);
    QCOMPARE(QString::fromStdString(lines[1]), title);
    QCOMPARE(lines[2], test::kBannerBottom);
}

void TestSnippetTexts::fullWidthPunctuation_data()
{
    // How often each full-width character stands in an entry's GBK text; an
    // ASCII look-alike in its place changes the count.
    QTest::addColumn<int>("entry");
    // Holds the raw GBK bytes of one character, because counting is done on the encoded text.
    QTest::addColumn<QByteArray>("character"); // GBK
    QTest::addColumn<int>("times");

    // The QByteArray is built from the data and an explicit size, so exactly the bytes of
    // character are copied. Putting the name in the row label keeps several rows for one entry
    // apart.
    const auto count = [](int entry, const char *name, std::string_view character, int times) {
        QTest::addRow("entry %d %s", entry, name)
            << entry << QByteArray(character.data(), qsizetype(character.size())) << times;
    };
    // Every entry of 主题开发常用拓展功能 holds exactly these five.
    const auto five = [&count](int entry, int open, int close, int commas, int colons,
                               int enumerationCommas) {
        // Adds five rows for the entry, so even a count of zero is checked and any stray character
        // of these five fails.
        count(entry, "open parentheses", test::kGbkOpenParenthesis, open);
        count(entry, "close parentheses", test::kGbkCloseParenthesis, close);
        count(entry, "commas", test::kGbkComma, commas);
        count(entry, "colons", test::kGbkColon, colons);
        count(entry, "enumeration commas", test::kGbkEnumerationComma, enumerationCommas);
    };

    // The loops' comments quote with ” and never with ".
    count(22, "quotes", test::kGbkRightDoubleQuote, 4);
    count(22, "comma", test::kGbkComma, 1);
    count(22, "ASCII quotes", test::kAsciiDoubleQuote, 0);
    count(23, "quotes", test::kGbkRightDoubleQuote, 2);
    count(23, "commas", test::kGbkComma, 3);
    count(23, "ASCII quotes", test::kAsciiDoubleQuote, 0);

    // Entry 78's first quoted line holds one such pair, the parentheses around 古腾堡.
    count(78, "left parenthesis", test::kGbkOpenParenthesis, 1);
    count(78, "right parenthesis", test::kGbkCloseParenthesis, 1);
    count(81, "colon", test::kGbkColon, 1);
    count(81, "commas", test::kGbkComma, 2);

    five(82, 0, 0, 3, 0, 0);
    // Entry 83's banner title, （百度翻译API）, supplies its one open and one close parenthesis.
    five(83, 1, 1, 0, 0, 0);
    five(84, 0, 0, 0, 0, 0);
    five(85, 0, 0, 0, 0, 0);
    five(86, 0, 0, 0, 0, 0);
    five(87, 0, 0, 0, 0, 0);
    five(88, 0, 0, 0, 0, 0);
    five(89, 0, 0, 0, 0, 0);
    five(90, 0, 0, 2, 0, 0);
    five(91, 0, 0, 0, 0, 0);
    five(92, 0, 0, 0, 0, 0);
    five(93, 0, 0, 0, 3, 0);
    five(94, 0, 0, 1, 0, 0);
    five(95, 0, 0, 0, 0, 0);
    five(96, 0, 0, 0, 0, 0);
    five(97, 0, 0, 1, 1, 2);
    five(98, 3, 3, 0, 0, 0);
}

// Re-encodes the whole entry text as GBK with CR LF line ends and counts the given character in
// those bytes. The expected count covers every line of the text, not one line alone.
void TestSnippetTexts::fullWidthPunctuation()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, character);
    QFETCH(int, times);
    const std::string gbk = test::gbkCrLf(catalogueEntry(entry)->text);
    QVERIFY(!gbk.empty());
    QCOMPARE(test::countGbkCharacter(gbk, character.toStdString()), times);
}

// Produces main() without creating an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestSnippetTexts)
#include "tst_snippet_texts.moc"
