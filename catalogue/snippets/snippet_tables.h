// The rows of the group boxes' tables, one table per .cpp in this folder.
// A row holds what is the entry's own; catalogue.cpp gives it its number,
// group and page from where it stands.
#pragma once

#include "catalogue/catalogue.h"

#include <optional>
#include <span>
#include <string_view>

namespace quillo::snippets {

struct EntryRow {
    std::string_view caption;
    Place place;
    EntryKind kind;
    std::string_view text;
    std::optional<Deprecation> deprecation = std::nullopt;

    // The row, with what WordPress's notice says of its code.
    constexpr EntryRow deprecated(std::string_view since, std::string_view use) const
    {
        EntryRow row = *this;
        row.deprecation = Deprecation{since, use};
        return row;
    }
};

constexpr EntryRow snippet(std::string_view caption, Place place, std::string_view text)
{
    return {caption, place, EntryKind::Snippet, text};
}

constexpr EntryRow link(std::string_view caption, Place place, std::string_view address)
{
    return {caption, place, EntryKind::Link, address};
}

std::span<const EntryRow> headerFunctions();
std::span<const EntryRow> navigationFunctions();
std::span<const EntryRow> templateFunctions();
std::span<const EntryRow> conditionalTags();
std::span<const EntryRow> siteStatistics();
std::span<const EntryRow> siteOptimisation();
std::span<const EntryRow> themeExtensions();

} // namespace quillo::snippets
