// Group box "头部常用函数": one-line template tags for header.php.
#include "catalogue/snippets/snippet_tables.h"

#include <array>

namespace quillo::snippets {

namespace {

// clang-format off
constexpr std::array kEntries{
    snippet("博客名称", {5, 17, 73, 17}, R"(<?php bloginfo('name'); ?>)"),
    snippet("站点描述", {98, 17, 75, 17}, R"(<?php bloginfo('description'); ?>)"),
    snippet("站点根链接", {194, 17, 80, 17}, R"(<?php echo site_url(); ?>)"),
    snippet("文章或页面标题", {298, 18, 104, 17}, R"(<?php wp_title(); ?>)"),
    snippet("style所在目录", {430, 17, 104, 17}, R"(<?php echo get_stylesheet_directory(); ?>)"),
    snippet("style路径", {558, 17, 80, 17}, R"(<?php bloginfo('stylesheet_url'); ?>)"),
    snippet("pingback 链接", {661, 17, 103, 17}, R"(<?php bloginfo('pingback_url'); ?>)"),
    snippet("主题路径", {6, 42, 88, 17}, R"(<?php bloginfo('template_url'); ?>)"),
    snippet("WP版本", {298, 42, 67, 17}, R"(<?php bloginfo('version'); ?>)"),
    snippet("atom 链接", {429, 42, 88, 17}, R"(<?php bloginfo('atom_url'); ?>)"),
    snippet("rss2 链接", {193, 42, 80, 17}, R"(<?php bloginfo('rss2_url'); ?>)"),
    snippet("博客域名", {558, 42, 72, 17}, R"(<?php bloginfo('url'); ?>)"),
    snippet("html版本", {661, 42, 88, 17}, R"(<?php bloginfo('html_type'); ?>)"),
    snippet("字符集", {98, 42, 72, 17}, R"(<?php bloginfo('charset'); ?>)"),
};
// clang-format on

} // namespace

// Returns all 14 rows in written order, and every row keeps deprecation unset. std::array takes
// its element count from the initializer, so adding or removing a snippet call changes the span's
// size with no other edit here.
std::span<const EntryRow> headerFunctions()
{
    // The const array converts to a dynamic-extent span of const rows, so callers can read
    // captions, places and texts but cannot change them. Each text is a plain raw literal, kept
    // exactly as written, quotes and parentheses included.
    return kEntries;
}

} // namespace quillo::snippets
