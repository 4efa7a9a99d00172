/*
 * Resolves a name to one entry. The name is trimmed, then tried as a number against the first and
 * last entries' numbers, else as a caption, with a whole match before a part match and case
 * ignored. A miss carries a reason and suggestions: the nearer end for a number, every holder when
 * several captions match, or the single nearest caption by edit distance.
 */
#include "catalogue/entry_lookup.h"

#include "base/edit_distance.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace quillo {

namespace {

QString captionOf(const SnippetEntry &entry)
{
    return QString::fromUtf8(entry.caption);
}

// The entry whose caption, or a part of it, is a letter or two away from
// wanted; nullptr when none is that near.
const SnippetEntry *nearestCaption(const QString &wanted, std::span<const SnippetEntry> entries)
{
    const auto distance = [&wanted](const SnippetEntry &entry) {
        return editDistance(wanted, captionOf(entry), Within::AnyPart);
    };
    const auto nearest = std::min_element(
        entries.begin(), entries.end(), [&distance](const SnippetEntry &a, const SnippetEntry &b) {
            return distance(a) < distance(b);
        });
    // The allowed distance is a third of the name's length, at least 1: a 7-character name may be
    // 2 edits away, a 2-character name 1.
    return distance(*nearest) <= std::max<qsizetype>(1, wanted.size() / 3) ? &*nearest : nullptr;
}

EntryLookup missed(EntryLookup::Miss miss, std::vector<const SnippetEntry *> candidates = {})
{
    return {nullptr, miss, std::move(candidates)};
}

} // namespace

EntryLookup lookUpEntry(QStringView given)
{
    using Miss = EntryLookup::Miss;
    const std::span<const SnippetEntry> entries = catalogueEntries();
    const QString wanted = given.trimmed().toString();
    if (wanted.isEmpty())
        return missed(Miss::Blank);

    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (number.match(wanted).hasMatch()) {
        bool fits = false;
        // fits is false when the digits overflow a qlonglong.
        const qlonglong n = wanted.toLongLong(&fits);
        const int first = entries.front().number;
        const int last = entries.back().number;
        if (fits && n >= first && n <= last)
            return {catalogueEntry(static_cast<int>(n)), Miss::None, {}};
        // A minus sign points below even when the digits overflow, while an overflowing positive
        // number offers the last entry; with first 1, "0" offers the first entry.
        const bool below = wanted.startsWith(QLatin1Char('-')) || (fits && n < first);
        return missed(Miss::NumberOutOfRange, {below ? &entries.front() : &entries.back()});
    }

    // A whole caption first, then a part of one.
    std::vector<const SnippetEntry *> found;
    for (const SnippetEntry &entry : entries) {
        // Whole captions are tried first, so a caption that also lies inside longer captions still
        // names just its own entry.
        if (captionOf(entry).compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(&entry);
    }
    if (found.empty()) {
        for (const SnippetEntry &entry : entries) {
            if (captionOf(entry).contains(wanted, Qt::CaseInsensitive))
                found.push_back(&entry);
        }
    }
    if (found.size() == 1)
        return {found.front(), Miss::None, {}};
    if (!found.empty())
        return missed(Miss::SeveralCaptions, std::move(found));
    if (const SnippetEntry *nearest = nearestCaption(wanted, entries))
        return missed(Miss::NoCaption, {nearest});
    return missed(Miss::NoCaption);
}

} // namespace quillo
