/*
 * Computes the case-folded Levenshtein distance with one row of the table, keeping the overwritten
 * diagonal cell in a variable.
 */
#include "base/edit_distance.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace quillo {

qsizetype editDistance(QStringView a, QStringView b, Within within)
{
    const QString x = a.toString().toCaseFolded();
    const QString y = b.toString().toCaseFolded();
    std::vector<qsizetype> row(static_cast<std::size_t>(y.size()) + 1);
    for (qsizetype j = 0; j <= y.size(); ++j)
        row[static_cast<std::size_t>(j)] = within == Within::Whole ? j : 0;
    for (qsizetype i = 1; i <= x.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            const qsizetype above = row[at];
            row[at] =
                std::min({above + 1, row[at - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return within == Within::Whole ? row.back() : *std::min_element(row.begin(), row.end());
}

} // namespace quillo
