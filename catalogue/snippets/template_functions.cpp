// Group box "模板函数": template tags used inside templates and the loop.
#include "catalogue/snippets/snippet_tables.h"

#include <array>

namespace quillo::snippets {

namespace {

// clang-format off
constexpr std::array kEntries{
    snippet("日志或页面的标题", {16, 24, 120, 16}, R"(<?php the_title(); ?>)"),
    snippet("日志内容", {165, 24, 72, 16}, R"(<?php the_content(); ?>)"),
    snippet("日志或页面的URL地址", {310, 24, 136, 16}, R"(<?php the_permalink() ?>)"),
    snippet("主循环样式一", {490, 24, 120, 16}, R"php(<?php if(have_posts()) : //确认是否有日志 ?>
<?php while(have_posts()) : the_post(); //如果有，则显示全部日志 ?>
<!-- 循环的文章html -->
<?php endwhile; //结束PHP函数”while” ?>
<?php endif; //结束PHP函数”if” ?>)php"),
    snippet("主循环样式二", {648, 24, 96, 16}, R"php(<?php if(have_posts()) : //确认是否有日志 ?>
<?php while(have_posts()) : the_post(); //如果有，则显示全部日志 ?>
<!-- 循环的文章html -->
<?php endwhile; //结束PHP函数”while” ?>
<?php else: //如果没有日志，则显示 ?>
<p>对叭起，这里暂时没有内容</p>
<?php endif;?>)php"),
    snippet("header.php内容", {648, 176, 113, 16}, R"(<?php get_header(); ?>)"),
    snippet("sidebar.php内容", {165, 176, 115, 16}, R"(<?php get_sidebar(); ?>)"),
    snippet("footer.php内容", {310, 176, 112, 16}, R"(<?php get_footer(); ?>)"),
    snippet("comments.php内容", {490, 176, 120, 16}, R"(<?php comments_template(); ?>)"),
    snippet("显示日期", {16, 49, 80, 16}, R"(<?php the_time('m-d-y') //时间格式请参照PHP格式 ?>)"),
    snippet("日志的留言链接", {165, 49, 104, 16}, R"(<?php comments_popup_link(); ?>)"),
    snippet("显示日志或页面所属分类", {310, 49, 128, 24}, R"(<?php the_category(',') ?>)"),
    snippet("显示一篇日志或页面的作者", {490, 49, 144, 24}, R"(<?php the_author(); ?>)"),
    snippet("显示一篇日志或页面的ID", {648, 49, 104, 23}, R"(<?php the_ID(); ?>)"),
    snippet("显示一篇日志或页面的编辑链接", {16, 75, 120, 24}, R"(<?php edit_post_link(); ?>)"),
    snippet("显示Blogroll中的链接", {165, 75, 96, 24}, R"(<?php get_links_list(); ?>)")
        .deprecated("2.1.0", "wp_list_bookmarks()"),
    snippet("显示一份博客的页面列表", {310, 75, 136, 24}, R"(<?php wp_list_pages(); ?>)"),
    snippet("显示一份博客的分类列表", {490, 75, 144, 30}, R"(<?php wp_list_cats(); ?>)")
        .deprecated("2.1.0", "wp_list_categories()"),
    snippet("下一篇日志的URL地址", {648, 75, 112, 24}, R"(<?php next_post_link('%link'); ?>)"),
    snippet("上一篇日志的URL地址", {16, 106, 112, 24}, R"(<?php previous_post_link('%link'); ?>)"),
    snippet("调用日历", {165, 106, 75, 24}, R"(<?php get_calendar(); ?>)"),
    snippet("显示一份博客的日期存档列表", {310, 106, 136, 32}, R"(<?php wp_get_archives(); ?>)"),
    snippet("显示上一页和下一页(分页)", {490, 106, 120, 24}, R"(<?php posts_nav_link(); ?>)"),
    snippet("搜索表单返回的值", {648, 106, 120, 24}, R"(<?php the_search_query(); ?>)"),
    snippet("返回翻译之后的文本", {16, 140, 112, 26}, R"(<?php _e('Message'); ?>)"),
    snippet("注册链接", {165, 140, 75, 24}, R"(<?php wp_register(); ?>)"),
    snippet("登录/登出链接", {310, 140, 120, 24}, R"(<?php wp_loginout(); ?>)"),
    snippet("管理员的相关控制信息", {490, 140, 112, 24}, R"(<?php wp_meta(); ?>)"),
    snippet("显示载入页面的时间", {648, 140, 104, 24}, R"(<?php timer_stop(1); ?>)"),
    snippet("显示载入页面查询", {16, 176, 96, 24}, R"(<?php echo get_num_queries(); ?>)"),
};
// clang-format on

} // namespace

// Returns the 30 template-tag rows in written order. Rows 16 and 18 are the deprecated ones, both
// marked with "2.1.0" and naming wp_list_bookmarks() or wp_list_categories() as the replacement.
// deprecated() copies each of those rows and sets only its deprecation, so every other row keeps
// std::nullopt. The written order does not follow Place: the header, sidebar, footer and comments
// rows come sixth to ninth, while their Places share the second value 176 with the final row.
std::span<const EntryRow> templateFunctions()
{
    // The two main-loop rows use the php raw delimiter and span several lines, keeping their
    // full-width quotes and comments; the one-line calls use the plain form. kEntries is constexpr
    // with static storage, so the span, and the captions and texts it exposes, stay valid after
    // the call returns. The const element type means callers cannot change the rows through the
    // span.
    return kEntries;
}

} // namespace quillo::snippets
