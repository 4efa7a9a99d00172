// Group box "判断标签": conditional tags, each the bare call inside a PHP tag.
#include "catalogue/snippets/snippet_tables.h"

#include <array>

namespace quillo::snippets {

namespace {

// clang-format off
constexpr std::array kEntries{
    snippet("是否为首页", {7, 26, 80, 25}, R"(<?php is_home(); ?>)"),
    snippet("判断第二页", {120, 24, 80, 25}, R"(<?php is_paged(); ?>)"),
    snippet("是否为文章页面", {231, 24, 104, 25}, R"(<?php is_single(); ?>)"),
    snippet("是否为page", {7, 86, 88, 24}, R"(<?php is_page(); ?>)"),
    snippet("是否为分类", {386, 24, 80, 25}, R"(<?php is_category(); ?>)"),
    snippet("是否为存档页面", {513, 24, 104, 25}, R"(<?php is_archive(); ?>)"),
    snippet("是否为搜索面", {7, 60, 96, 15}, R"(<?php is_search(); ?>)"),
    snippet("是否为404", {655, 24, 88, 25}, R"(<?php is_404(); ?>)"),
    snippet("是否为标签页面", {230, 60, 104, 16}, R"(<?php is_tag(); ?>)"),
    snippet("是否为日期存档页面", {384, 56, 96, 28}, R"(<?php is_date(); ?>)"),
    snippet("是否为年份存档页面", {515, 57, 100, 28}, R"(<?php is_year(); ?>)"),
    snippet("是否为月份存档页面", {654, 60, 104, 24}, R"(<?php is_month(); ?>)"),
    snippet("是否为天存档页面", {120, 57, 80, 24}, R"(<?php is_day(); ?>)"),
};
// clang-format on

} // namespace

// Hands callers a read-only view of the 13 rows in kEntries. The array is a namespace-scope
// constexpr object, so the view stays valid for the whole run, and so do the string literals its
// rows point into.
std::span<const EntryRow> conditionalTags()
{
    // The span keeps the rows' written order, not the order of their Place values. The fourth row
    // (is_page) starts {7, 86, ...}, yet it sits between rows starting {231, 24, ...} and {386,
    // 24, ...}, so reordering the initializer changes what callers see.
    return kEntries;
}

} // namespace quillo::snippets
