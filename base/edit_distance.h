// How far one text is from another, for naming the nearest valid choice when
// the user misspells one: an option, an entry's caption.
#pragma once

#include <QStringView>

namespace quillo {

enum class Within {
    Whole,   // a to the whole of b
    AnyPart, // a to the part of b nearest to it
};

// Levenshtein distance, case ignored.
qsizetype editDistance(QStringView a, QStringView b, Within within = Within::Whole);

} // namespace quillo
