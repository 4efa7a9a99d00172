/*
 * Picks the "did you mean" option for a misspelt one. Bare names are compared without dashes or
 * "=value": a single candidate the written name begins wins at once, otherwise the candidate at
 * the smallest case-folded edit distance is returned if it is close enough.
 */
#include "app/nearest_choice.h"

#include "base/edit_distance.h"

#include <algorithm>

namespace quillo {

QString optionName(const QString &argument)
{
    QString name = argument.section(QLatin1Char('='), 0, 0);
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name;
}

QString nearestOption(const QString &written, const QStringList &candidates)
{
    if (candidates.isEmpty())
        return {};
    const QString name = optionName(written);
    QStringList begun;
    for (const QString &candidate : candidates) {
        // Only a name of two letters or more counts as a beginning. With no candidate begun, or
        // several, the distance decides, and the first of equally near candidates wins.
        if (name.size() >= 2 && optionName(candidate).startsWith(name, Qt::CaseInsensitive))
            begun << candidate;
    }
    if (begun.size() == 1)
        return begun.front();
    const auto nearest = std::min_element(
        candidates.cbegin(), candidates.cend(), [&name](const QString &a, const QString &b) {
            return editDistance(name, optionName(a)) < editDistance(name, optionName(b));
        });
    const qsizetype distance = editDistance(name, optionName(*nearest));
    // The limit grows with the candidate: "platform" (8 letters) allows max(2, 8/3 = 2) = 2 edits,
    // and a 12-letter name allows 4.
    return distance <= std::max<qsizetype>(2, optionName(*nearest).size() / 3) ? *nearest
                                                                               : QString();
}

} // namespace quillo
