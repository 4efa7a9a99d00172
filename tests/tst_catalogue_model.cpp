// The catalogue model without any widget: every entry against this test's
// own table of numbers, groups, captions, places and quoted texts; numbering
// by position, the ties between entries, groups and pages, and the look-ups
// at and past the ends.
#include "catalogue/catalogue.h"

#include <QRect>
#include <QTest>

#include <initializer_list>
#include <limits>
#include <vector>

using namespace quillo;

// Runs without any application object (QTEST_APPLESS_MAIN), so everything here reads the
// catalogue's data alone.
class TestCatalogueModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEntry_data();
    void everyEntry();
    void entriesAreNumberedInOrder();
    void groupsCoverTheEntriesInOrder();
    void everyPageHoldsAGroup();
    void lookUp_data();
    void lookUp();
};

// Each row holds an entry's number, group, kind, caption, place and text as written below. The
// lambdas let the table read as group(n) headings followed by row() and link() calls.
void TestCatalogueModel::everyEntry_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text"); // null: described, not quoted

    // Written out here rather than read from the catalogue: each row is what
    // the entry must be, and the rows below a group() line belong to it.
    int currentGroup = 0;
    // group() only sets currentGroup, which add() reads by reference. So every row added after
    // group(3) records group 3 until the next group() call.
    const auto group = [&currentGroup](int number) { currentGroup = number; };
    const auto add = [&currentGroup](int entry, bool isLink, const char *caption, QRect place,
                                     const QString &text) {
        // Rows are named "entry N" so a failure points at the entry number.
        QTest::addRow("entry %d", entry)
            << entry << currentGroup << isLink << QString::fromUtf8(caption) << place << text;
    };
    const auto row = [&add](int entry, const char *caption, QRect place,
                            std::initializer_list<const char *> lines) {
        // Starts null. An empty line list leaves it null, which everyEntry reads as a described
        // entry whose text is not compared.
        QString text;
        for (const char *line : lines) {
            // The text is non-null only after the first line, so lines are joined with '\n'
            // between them and none before the first. Row 17's five lines become one string with
            // four newlines.
            if (!text.isNull())
                text += QLatin1Char('\n');
            text += QString::fromUtf8(line);
        }
        add(entry, false, caption, place, text);
    };
    // A link's text is its address, and being non-null it is compared just like a snippet's code.
    const auto link = [&add](int entry, const char *caption, QRect place, const char *address) {
        add(entry, true, caption, place, QString::fromUtf8(address));
    };
    // clang-format off
    group(1); // 头部常用函数
    // Each place is left, top, width and height, in the order QRect's four-int constructor takes
    // them. The raw strings keep quotes and parentheses as typed.
    row(1, "博客名称", {5, 17, 73, 17}, {R"(<?php bloginfo('name'); ?>)"});
    row(2, "站点描述", {98, 17, 75, 17}, {R"(<?php bloginfo('description'); ?>)"});
    row(3, "站点根链接", {194, 17, 80, 17}, {R"(<?php echo site_url(); ?>)"});
    row(4, "文章或页面标题", {298, 18, 104, 17}, {R"(<?php wp_title(); ?>)"});
    row(5, "style所在目录", {430, 17, 104, 17}, {R"(<?php echo get_stylesheet_directory(); ?>)"});
    row(6, "style路径", {558, 17, 80, 17}, {R"(<?php bloginfo('stylesheet_url'); ?>)"});
    row(7, "pingback 链接", {661, 17, 103, 17}, {R"(<?php bloginfo('pingback_url'); ?>)"});
    row(8, "主题路径", {6, 42, 88, 17}, {R"(<?php bloginfo('template_url'); ?>)"});
    row(9, "WP版本", {298, 42, 67, 17}, {R"(<?php bloginfo('version'); ?>)"});
    row(10, "atom 链接", {429, 42, 88, 17}, {R"(<?php bloginfo('atom_url'); ?>)"}); // ours to choose
    row(11, "rss2 链接", {193, 42, 80, 17}, {R"(<?php bloginfo('rss2_url'); ?>)"});
    row(12, "博客域名", {558, 42, 72, 17}, {R"(<?php bloginfo('url'); ?>)"});
    row(13, "html版本", {661, 42, 88, 17}, {R"(<?php bloginfo('html_type'); ?>)"});
    row(14, "字符集", {98, 42, 72, 17}, {R"(<?php bloginfo('charset'); ?>)"});
    group(2); // 导航函数
    row(15, "默认导航", {15, 25, 80, 16}, {R"(<?php wp_nav_menu(); ?>)"});
    row(16, "指定的导航菜单", {119, 25, 112, 16}, {R"(<?php wp_nav_menu( array('menu' => 'Project Nav' )); ?>)"});
    row(17, "基于分类的导航", {247, 25, 104, 16},
        {R"(<ul id="menu">)",
         R"(<li <?php if(is_home()) { ?> class="current-cat" <?php } ?>>)",
         R"(<a href="<?php bloginfo('home'); ?>">Home</a></li>)",
         R"(<?php wp_list_categories('title_li=&orderby=id');?>)",
         R"(</ul>)"});
    row(18, "自定义导航类", {383, 25, 96, 16}, {}); // described
    group(3); // 模板函数
    row(19, "日志或页面的标题", {16, 24, 120, 16}, {R"(<?php the_title(); ?>)"});
    row(20, "日志内容", {165, 24, 72, 16}, {R"(<?php the_content(); ?>)"});
    row(21, "日志或页面的URL地址", {310, 24, 136, 16}, {R"(<?php the_permalink() ?>)"});
    row(22, "主循环样式一", {490, 24, 120, 16},
        {R"(<?php if(have_posts()) : //确认是否有日志 ?>)",
         R"(<?php while(have_posts()) : the_post(); //如果有，则显示全部日志 ?>)",
         R"(<!-- 循环的文章html -->)",
         R"(<?php endwhile; //结束PHP函数”while” ?>)",
         R"(<?php endif; //结束PHP函数”if” ?>)"});
    row(23, "主循环样式二", {648, 24, 96, 16},
        {R"(<?php if(have_posts()) : //确认是否有日志 ?>)",
         R"(<?php while(have_posts()) : the_post(); //如果有，则显示全部日志 ?>)",
         R"(<!-- 循环的文章html -->)",
         R"(<?php endwhile; //结束PHP函数”while” ?>)",
         R"(<?php else: //如果没有日志，则显示 ?>)",
         R"(<p>对叭起，这里暂时没有内容</p>)",
         R"(<?php endif;?>)"});
    row(24, "header.php内容", {648, 176, 113, 16}, {R"(<?php get_header(); ?>)"});
    row(25, "sidebar.php内容", {165, 176, 115, 16}, {R"(<?php get_sidebar(); ?>)"});
    row(26, "footer.php内容", {310, 176, 112, 16}, {R"(<?php get_footer(); ?>)"});
    row(27, "comments.php内容", {490, 176, 120, 16}, {R"(<?php comments_template(); ?>)"});
    row(28, "显示日期", {16, 49, 80, 16}, {R"(<?php the_time('m-d-y') //时间格式请参照PHP格式 ?>)"});
    row(29, "日志的留言链接", {165, 49, 104, 16}, {R"(<?php comments_popup_link(); ?>)"});
    row(30, "显示日志或页面所属分类", {310, 49, 128, 24}, {R"(<?php the_category(',') ?>)"});
    row(31, "显示一篇日志或页面的作者", {490, 49, 144, 24}, {R"(<?php the_author(); ?>)"});
    row(32, "显示一篇日志或页面的ID", {648, 49, 104, 23}, {R"(<?php the_ID(); ?>)"});
    row(33, "显示一篇日志或页面的编辑链接", {16, 75, 120, 24}, {R"(<?php edit_post_link(); ?>)"});
    row(34, "显示Blogroll中的链接", {165, 75, 96, 24}, {R"(<?php get_links_list(); ?>)"});
    row(35, "显示一份博客的页面列表", {310, 75, 136, 24}, {R"(<?php wp_list_pages(); ?>)"});
    row(36, "显示一份博客的分类列表", {490, 75, 144, 30}, {R"(<?php wp_list_cats(); ?>)"});
    row(37, "下一篇日志的URL地址", {648, 75, 112, 24}, {R"(<?php next_post_link('%link'); ?>)"});
    row(38, "上一篇日志的URL地址", {16, 106, 112, 24}, {R"(<?php previous_post_link('%link'); ?>)"});
    row(39, "调用日历", {165, 106, 75, 24}, {R"(<?php get_calendar(); ?>)"});
    row(40, "显示一份博客的日期存档列表", {310, 106, 136, 32}, {R"(<?php wp_get_archives(); ?>)"});
    row(41, "显示上一页和下一页(分页)", {490, 106, 120, 24}, {R"(<?php posts_nav_link(); ?>)"});
    row(42, "搜索表单返回的值", {648, 106, 120, 24}, {R"(<?php the_search_query(); ?>)"});
    row(43, "返回翻译之后的文本", {16, 140, 112, 26}, {R"(<?php _e('Message'); ?>)"});
    row(44, "注册链接", {165, 140, 75, 24}, {R"(<?php wp_register(); ?>)"});
    row(45, "登录/登出链接", {310, 140, 120, 24}, {R"(<?php wp_loginout(); ?>)"});
    row(46, "管理员的相关控制信息", {490, 140, 112, 24}, {R"(<?php wp_meta(); ?>)"});
    row(47, "显示载入页面的时间", {648, 140, 104, 24}, {R"(<?php timer_stop(1); ?>)"});
    row(48, "显示载入页面查询", {16, 176, 96, 24}, {R"(<?php echo get_num_queries(); ?>)"});
    group(4); // 判断标签
    row(49, "是否为首页", {7, 26, 80, 25}, {R"(<?php is_home(); ?>)"});
    row(50, "判断第二页", {120, 24, 80, 25}, {R"(<?php is_paged(); ?>)"});
    row(51, "是否为文章页面", {231, 24, 104, 25}, {R"(<?php is_single(); ?>)"});
    row(52, "是否为page", {7, 86, 88, 24}, {R"(<?php is_page(); ?>)"});
    row(53, "是否为分类", {386, 24, 80, 25}, {R"(<?php is_category(); ?>)"});
    row(54, "是否为存档页面", {513, 24, 104, 25}, {R"(<?php is_archive(); ?>)"});
    row(55, "是否为搜索面", {7, 60, 96, 15}, {R"(<?php is_search(); ?>)"});
    row(56, "是否为404", {655, 24, 88, 25}, {R"(<?php is_404(); ?>)"});
    row(57, "是否为标签页面", {230, 60, 104, 16}, {R"(<?php is_tag(); ?>)"});
    row(58, "是否为日期存档页面", {384, 56, 96, 28}, {R"(<?php is_date(); ?>)"});
    row(59, "是否为年份存档页面", {515, 57, 100, 28}, {R"(<?php is_year(); ?>)"});
    row(60, "是否为月份存档页面", {654, 60, 104, 24}, {R"(<?php is_month(); ?>)"});
    row(61, "是否为天存档页面", {120, 57, 80, 24}, {R"(<?php is_day(); ?>)"});
    group(5); // 网站统计功能
    row(62, "日志总数", {8, 24, 72, 16}, {R"(<?php $count_posts = wp_count_posts(); echo $published_posts = $count_posts->publish; ?>)"});
    row(63, "草稿数目", {100, 22, 80, 23}, {R"(<?php $count_posts = wp_count_posts(); echo $draft_posts = $count_posts->draft; ?>)"});
    row(64, "评论总数", {184, 24, 80, 24}, {R"(<?php echo $wpdb->get_var("SELECT COUNT(*) FROM $wpdb->comments"); ?>)"});
    row(65, "成立时间", {273, 24, 74, 24}, {R"(<?php echo floor((time()-strtotime('2019-8-18'))/86400); ?>)"});
    row(66, "标签总数", {366, 24, 72, 24}, {R"(<?php echo $count_tags = wp_count_terms('post_tag'); ?>)"});
    row(67, "页面总数", {468, 24, 72, 24}, {R"(<?php $count_pages = wp_count_posts('page'); echo $page_posts = $count_pages->publish; ?>)"});
    row(68, "分类总数", {572, 24, 72, 24}, {R"(<?php echo $count_categories = wp_count_terms('category'); ?>)"});
    row(69, "链接总数", {673, 24, 72, 24}, {R"(<?php $link = $wpdb->get_var("SELECT COUNT(*) FROM $wpdb->links WHERE link_visible = 'Y'"); echo $link; ?>)"});
    row(70, "用户总数", {8, 48, 72, 24}, {R"(<?php $users = $wpdb->get_var("SELECT COUNT(ID) FROM $wpdb->users"); echo $users; ?>)"});
    // The raw string uses the delimiter t because the code contains ")" followed by a double
    // quote, which would end an R"( string early.
    row(71, "最后更新", {99, 48, 72, 24}, {R"t(<?php $last = $wpdb->get_results("SELECT MAX(post_modified) AS MAX_m FROM $wpdb->posts WHERE (post_type = 'post' OR post_type = 'page') AND (post_status = 'publish' OR post_status = 'private')");$last = date('Y-n-j', strtotime($last[0]->MAX_m));echo $last; ?>)t"});
    group(6); // 网站优化
    // Group 6, and group 7 apart from the link at 99, hold only described entries. Their empty
    // line lists leave the text null, so only number, group, kind, caption and place are checked.
    row(72, "去除多余代码", {16, 20, 96, 24}, {});
    row(73, "关闭提示", {152, 20, 80, 24}, {});
    row(74, "禁用更新", {280, 20, 72, 24}, {});
    row(75, "禁用文章自动保存", {392, 20, 88, 24}, {});
    row(76, "禁用文章修订版本", {528, 20, 72, 24}, {});
    row(77, "阻止站内文章互相Pingback", {648, 20, 104, 24}, {});
    row(78, "禁用古腾堡编辑器", {16, 56, 88, 32}, {});
    row(79, "禁止后台加载谷歌字体", {152, 56, 96, 32}, {});
    row(80, "禁用表情", {280, 56, 72, 24}, {});
    row(81, "随机评论头像", {392, 56, 88, 24}, {});
    group(7); // 主题开发常用拓展功能
    row(82, "获取文章第一张图片", {16, 24, 112, 32}, {});
    row(83, "自动翻译标题为英文作为固定连接", {160, 24, 120, 32}, {});
    row(84, "上一篇文章(带缩略图)", {312, 24, 80, 32}, {});
    row(85, "下一篇文章(带缩略图)", {432, 24, 80, 32}, {});
    row(86, "相关文章", {552, 26, 72, 24}, {});
    row(87, "外部链接自动加nofollow", {656, 24, 96, 32}, {});
    row(88, "图片自动alt标签", {16, 73, 112, 24}, {});
    row(89, "搜索结果排除页面", {159, 73, 112, 32}, {});
    row(90, "维护模式", {312, 73, 72, 24}, {});
    row(91, "过滤HTTP 1.0的登录POST请求", {432, 73, 112, 32}, {});
    row(92, "SMTP发邮件", {552, 73, 80, 32}, {});
    row(93, "百度主动推送", {656, 73, 88, 32}, {});
    row(94, "根据上传时间重命名文件", {16, 112, 104, 32}, {});
    row(95, "搜索结果排除所有页面", {157, 114, 88, 32}, {});
    row(96, "评论头像开启SSL", {312, 112, 80, 32}, {});
    row(97, "输出文章特色图列表", {432, 112, 96, 40}, {});
    row(98, "评论排行", {553, 120, 80, 24}, {});
    link(99, "WP5.0+JS本地翻译(国际化)", {656, 120, 96, 24}, "http://www.quillo.example/wordpress-5-0-javascript-local.html");
    // clang-format on
}

void TestCatalogueModel::everyEntry()
{
    QFETCH(int, entry);
    QFETCH(int, group);
    QFETCH(bool, isLink);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    // Looked up by number through the catalogue's own function, not by position in the table.
    const SnippetEntry *const row = catalogueEntry(entry);
    QVERIFY(row);
    QCOMPARE(row->number, entry);
    QCOMPARE(row->group, group);
    // isLink picks the expected kind, so only entry 99 is expected to be a link.
    QCOMPARE(row->kind, isLink ? EntryKind::Link : EntryKind::Snippet);
    QCOMPARE(QString::fromUtf8(row->caption), caption);
    // The record's place is rebuilt as a QRect so a mismatch prints both rectangles.
    QCOMPARE(QRect(row->place.left, row->place.top, row->place.width, row->place.height), place);
    // Null text means described, and the entry's text is left unchecked.
    if (!text.isNull())
        QCOMPARE(QString::fromUtf8(row->text), text);
}

void TestCatalogueModel::entriesAreNumberedInOrder()
{
    const std::span<const SnippetEntry> entries = catalogueEntries();
    // Exactly 99 records, the one at index i numbered i + 1, so entry 1 sits at index 0 and entry
    // 99 at index 98.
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
    // Walks the seven groups in order with one running counter. Each group's entries must continue
    // exactly where the previous group stopped, so groups are contiguous, never overlap and leave
    // no gap.
    const std::span<const GroupBox> groups = catalogueGroups();
    QCOMPARE(groups.size(), std::size_t{7});
    int next = 1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupBox &group = groups[i];
        QCOMPARE(group.number, static_cast<int>(i) + 1);
        // The group look-up must hand back this same record, compared by address.
        QCOMPARE(catalogueGroup(group.number), &group);
        QVERIFY2(!group.entries.empty(), qPrintable(QStringLiteral("group %1").arg(group.number)));
        for (const SnippetEntry &entry : group.entries) {
            QCOMPARE(entry.number, next);
            // The address check shows that a group's entries are the very records of the full
            // entry table.
            QCOMPARE(&entry, catalogueEntry(next));
            QCOMPARE(entry.group, group.number);
            // An entry's page is always its group's page.
            QCOMPARE(entry.page, group.page);
            ++next;
        }
    }
    // After the last group, next must be 100 (99 entries plus one), which proves every entry
    // belongs to some group.
    QCOMPARE(next, static_cast<int>(catalogueEntries().size()) + 1);
}

void TestCatalogueModel::everyPageHoldsAGroup()
{
    const std::span<const CataloguePage> pages = cataloguePages();
    QCOMPARE(pages.size(), std::size_t{3});
    // One slot more than there are pages, so pages are counted by their 1-based number and slot 0
    // stays unused.
    std::vector<int> groupsOnPage(pages.size() + 1, 0);
    for (const GroupBox &group : catalogueGroups()) {
        // Both bounds are checked before indexing, so a page number out of range fails here
        // instead of writing past the vector.
        QVERIFY(group.page >= 1);
        QVERIFY(static_cast<std::size_t>(group.page) <= pages.size());
        ++groupsOnPage[static_cast<std::size_t>(group.page)];
    }
    // Each of the three pages must hold at least one group. With seven groups on three pages, some
    // pages share.
    for (std::size_t page = 1; page <= pages.size(); ++page)
        QVERIFY2(groupsOnPage[page] > 0, qPrintable(QStringLiteral("page %1").arg(page)));
}

void TestCatalogueModel::lookUp_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("isEntry");
    QTest::addColumn<bool>("isGroup");
    // Each number is tried both as an entry and as a group. 8 is an entry but past the seven
    // groups, and 100 is past the 99 entries. The ends of int and 0 and -1 check that out-of-range
    // numbers give null.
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
    // A hit must return the record with the asked number, so a look-up off by one would fail at 1,
    // 7, 8 and 99.
    if (entry)
        QCOMPARE(entry->number, number);
    const GroupBox *const group = catalogueGroup(number);
    QCOMPARE(group != nullptr, isGroup);
    if (group)
        QCOMPARE(group->number, number);
}

QTEST_APPLESS_MAIN(TestCatalogueModel)
#include "tst_catalogue_model.moc"
