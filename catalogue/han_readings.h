// The pinyin readings of the Han characters that the catalogue's captions and
// group box captions hold: every reading each character has, as the Unicode
// Han database gives them. The table is generated at build time
// (tools/han_readings) and is constant data; nothing is computed at start-up.
#pragma once

#include <span>
#include <string_view>

namespace quillo {

struct HanReadings {
    char32_t character;
    // Lowercase ASCII syllables without tones, ü typed as v (and as u),
    // sorted, one space apart: "hang heng xing".
    std::string_view readings;
};

// Sorted by character.
std::span<const HanReadings> hanReadingsTable();

// The readings of one character; empty for a character not in the table.
std::string_view hanReadings(char32_t character);

} // namespace quillo
