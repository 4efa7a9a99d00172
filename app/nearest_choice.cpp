#include "app/nearest_choice.h"

#include <algorithm>
#include <vector>

namespace quillo {

namespace {

enum class Within { Whole, AnyPart };

// Levenshtein distance from a to b, or to the part of b nearest to a;
// ignoring case.
qsizetype editDistance(const QString &a, const QString &b, Within within = Within::Whole)
{
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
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

} // namespace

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
    return distance <= std::max<qsizetype>(2, optionName(*nearest).size() / 3) ? *nearest
                                                                               : QString();
}

const SnippetEntry *nearestCaption(const QString &wanted, std::span<const SnippetEntry> entries)
{
    if (entries.empty())
        return nullptr;
    const auto distance = [&wanted](const SnippetEntry &entry) {
        return editDistance(
            wanted,
            QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())),
            Within::AnyPart);
    };
    const auto nearest = std::min_element(
        entries.begin(), entries.end(), [&distance](const SnippetEntry &a, const SnippetEntry &b) {
            return distance(a) < distance(b);
        });
    return distance(*nearest) <= std::max<qsizetype>(1, wanted.size() / 3) ? &*nearest : nullptr;
}

} // namespace quillo
