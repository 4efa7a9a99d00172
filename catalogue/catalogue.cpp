/*
 * Builds the catalogue once from the fixed page list and group table, asking each group row's
 * function for its entry rows. Entries are numbered 1, 2, 3 on across groups in table order and
 * stamped with their group's number and page. Each group box then gets a span over its own run of
 * those entries. The result lives in a function-local static made on first use, and every accessor
 * hands out spans or pointers into it.
 */
#include "catalogue/catalogue.h"

#include "catalogue/snippets/snippet_tables.h"

#include <array>
#include <string>
#include <vector>

namespace quillo {

namespace {

constexpr std::array<CataloguePage, 3> kPages{{
    {"基础标签", "常用全局标签，整站都可以用"},
    {"拓展标签", ""},
    {"基础功能", ""},
}};

struct GroupRow {
    std::string_view caption;
    int page;
    Place place;
    std::span<const snippets::EntryRow> (*rows)();
};

// The group boxes in number order; their entries are numbered on from one
// group to the next in this order.
// clang-format off
constexpr std::array<GroupRow, 7> kGroups{{
    {"头部常用函数",         1, {10, 30, 774, 66},  snippets::headerFunctions},
    {"导航函数",             1, {9, 107, 774, 49},  snippets::navigationFunctions},
    {"模板函数",             1, {8, 168, 774, 224}, snippets::templateFunctions},
    {"判断标签",             2, {9, 32, 774, 120},  snippets::conditionalTags},
    {"网站统计功能",         2, {8, 160, 774, 80},  snippets::siteStatistics},
    {"网站优化",             3, {8, 32, 774, 96},   snippets::siteOptimisation},
    {"主题开发常用拓展功能", 3, {8, 144, 774, 232}, snippets::themeExtensions},
}};
// clang-format on

struct Catalogue {
    std::vector<SnippetEntry> entries;
    std::vector<GroupBox> groups;
};

Catalogue build()
{
    Catalogue catalogue;
    std::vector<std::size_t> firstOfGroup;
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        const GroupRow &group = kGroups[g];
        // Records where each group's run starts: if group 1 yields 3 rows and group 2 yields 2,
        // this holds {0, 3} and the entries are numbered 1 to 5.
        firstOfGroup.push_back(catalogue.entries.size());
        for (const snippets::EntryRow &row : group.rows()) {
            // One past the count so far, so numbering carries on from the previous group rather
            // than restarting at 1.
            const int number = static_cast<int>(catalogue.entries.size()) + 1;
            catalogue.entries.push_back({number, row.caption, static_cast<int>(g) + 1, group.page,
                                         row.place, row.kind, row.text, row.deprecation});
        }
    }
    // The spans are taken only now that the entries no longer move.
    const std::span<const SnippetEntry> all = catalogue.entries;
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        // A group's run ends where the next one starts; the last group runs to the end of all
        // entries.
        const std::size_t end =
            g + 1 < kGroups.size() ? firstOfGroup[g + 1] : catalogue.entries.size();
        catalogue.groups.push_back({static_cast<int>(g) + 1, kGroups[g].caption, kGroups[g].page,
                                    kGroups[g].place,
                                    all.subspan(firstOfGroup[g], end - firstOfGroup[g])});
    }
    return catalogue;
}

const Catalogue &catalogue()
{
    // Built on the first call only, and that initialisation is thread-safe in C++11, so concurrent
    // first lookups build it once.
    static const Catalogue built = build();
    return built;
}

template <typename T>
const T *numbered(std::span<const T> items, int number)
{
    // Numbers are 1-based: zero, negative or past-the-end numbers give nullptr rather than an
    // out-of-range index.
    if (number < 1 || static_cast<std::size_t>(number) > items.size())
        return nullptr;
    return &items[static_cast<std::size_t>(number) - 1];
}

} // namespace

std::span<const CataloguePage> cataloguePages()
{
    return kPages;
}

std::span<const GroupBox> catalogueGroups()
{
    return catalogue().groups;
}

std::span<const SnippetEntry> catalogueEntries()
{
    return catalogue().entries;
}

const SnippetEntry *catalogueEntry(int number)
{
    return numbered(catalogueEntries(), number);
}

const GroupBox *catalogueGroup(int number)
{
    return numbered(catalogueGroups(), number);
}

std::string deprecationNote(const SnippetEntry &entry)
{
    if (!entry.deprecated)
        return {};
    return "WordPress " + std::string(entry.deprecated->since) + " 起已弃用此写法，请改用 "
           + std::string(entry.deprecated->use);
}

} // namespace quillo
