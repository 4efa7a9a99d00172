// The catalogue as plain data: its three pages, seven group boxes and the
// entries inside them. An entry's number, group and page follow from where
// its row stands, so adding an entry to a group is one new row in that
// group's table (catalogue/snippets/). No widgets here; the tab control
// (catalogue_view.h) and everything else read this.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillo {

// Left and top inside the parent, then width and height, in pixels.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

enum class EntryKind {
    Snippet, // a click writes the text into the code box
    Link,    // a click opens the text, an address
};

struct CataloguePage {
    std::string_view caption;
    std::string_view tooltip; // empty: no tooltip
};

// What WordPress says of an entry's own call when WP_DEBUG is on: deprecated
// since a version, and what it names instead, in the words of its notice.
struct Deprecation {
    std::string_view since; // "2.1.0"
    std::string_view use;   // "wp_list_bookmarks()"
};

// The full record of one entry.
struct SnippetEntry {
    int number;               // 1 to 99; also the radio button's name 单选框N
    std::string_view caption; // UTF-8
    int group;                // 1 to 7
    int page;                 // 1 to 3
    Place place;              // inside the group box
    EntryKind kind;
    // UTF-8 with "\n" between lines; the address for a link. Empty for an
    // entry whose text is not written yet: a click on it leaves the code
    // box alone.
    std::string_view text;
    // Set when WordPress raises a deprecation notice for the entry's code.
    std::optional<Deprecation> deprecated = std::nullopt;
};

struct GroupBox {
    int number; // 1 to 7; also the name 分组框N
    std::string_view caption;
    int page; // 1 to 3
    // Measured from the tab control's top-left corner, header strip included.
    Place place;
    std::span<const SnippetEntry> entries; // in number order
};

// The tab pages in order; page N is element N - 1.
std::span<const CataloguePage> cataloguePages();

// The group boxes in number order, each with its entries.
std::span<const GroupBox> catalogueGroups();

// Every entry, in number order.
std::span<const SnippetEntry> catalogueEntries();

// Entry N, or nullptr for a number outside the catalogue.
const SnippetEntry *catalogueEntry(int number);

// Group box N, or nullptr for a number outside the catalogue.
const GroupBox *catalogueGroup(int number);

// One line for the user about the entry's deprecation, UTF-8; empty when
// WordPress raises no notice for it.
std::string deprecationNote(const SnippetEntry &entry);

} // namespace quillo
