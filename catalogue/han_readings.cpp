/*
 * Finds a character's readings by binary search of the table, which is sorted by character; the
 * row lower_bound finds counts only on an exact match, else the readings are empty.
 */
#include "catalogue/han_readings.h"

#include <algorithm>

namespace quillo {

std::string_view hanReadings(char32_t character)
{
    const std::span<const HanReadings> table = hanReadingsTable();
    const auto found = std::lower_bound(
        table.begin(), table.end(), character,
        [](const HanReadings &row, char32_t wanted) { return row.character < wanted; });
    return found != table.end() && found->character == character ? found->readings
                                                                 : std::string_view();
}

} // namespace quillo
