/*
 * Turns the desktop's search terms into entry ids and ids back into what the shell shows. Terms
 * become one query as the search field would hold it, the EntryFinder's entry numbers come back as
 * decimal ids, and entryOfId accepts only the form idsOf writes, so ids round-trip.
 */
#include "desktop_search/search_results.h"

#include "base/version.h"
#include "catalogue/catalogue.h"

#include <QRegularExpression>
#include <QSet>

namespace quillo::desktop_search {

namespace {

// Beyond this a description is cut; the shell shows one line.
constexpr qsizetype kMaxDescriptionLength = 120;

QStringList idsOf(const std::vector<int> &numbers)
{
    QStringList ids;
    for (const int number : numbers)
        ids << QString::number(number);
    return ids;
}

} // namespace

QString queryOf(const QStringList &terms)
{
    QString query;
    for (const QString &term : terms) {
        // Stops taking terms once the query has reached the limit, so a flood of terms costs no
        // more than one full query; the last term joined can still run past it, and the
        // cappedQuery on return cuts that.
        if (query.size() >= kMostQueryLength)
            break;
        if (!query.isEmpty())
            query += QLatin1Char(' ');
        query += cappedQuery(term).toString();
    }
    return cappedQuery(query).toString();
}

QStringList resultIds(const EntryFinder &finder, const QStringList &terms)
{
    return idsOf(finder.find(queryOf(terms)));
}

QStringList subsearchIds(const EntryFinder &finder, const QStringList &previous,
                         const QStringList &terms)
{
    // The new search decides the order, best first; previous only filters, so an id there that the
    // new terms no longer find drops out.
    const QSet<QString> before(previous.cbegin(), previous.cend());
    QStringList ids;
    for (const QString &id : resultIds(finder, terms)) {
        if (before.contains(id))
            ids << id;
    }
    return ids;
}

const SnippetEntry *entryOfId(const QString &id)
{
    // Only 1 to 9999 without sign, space or leading zero: "42" gives entry 42, while "042", "-1"
    // and "0" give nullptr, and toInt never meets a number too big for int.
    static const QRegularExpression decimal(QStringLiteral("^[1-9][0-9]{0,3}$"));
    if (!decimal.match(id).hasMatch())
        return nullptr;
    return catalogueEntry(id.toInt());
}

QString descriptionOf(const SnippetEntry &entry)
{
    QString firstLine;
    for (const QString &line : QString::fromUtf8(entry.text).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            firstLine = line.trimmed();
            break;
        }
    }
    // What WordPress says of the entry comes first, where the cut spares it.
    QString description;
    if (entry.deprecated)
        description = QString::fromStdString(deprecationNote(entry)) + QStringLiteral(" · ");
    description += QString::fromUtf8(catalogueGroup(entry.group)->caption);
    if (!firstLine.isEmpty())
        description += QStringLiteral(" · ") + firstLine;
    // Cut to 119 characters plus one ellipsis, so the line is exactly kMaxDescriptionLength: a
    // 130-character description becomes 119 characters and '…'.
    if (description.size() > kMaxDescriptionLength)
        description = description.left(kMaxDescriptionLength - 1) + QChar(0x2026);
    return description;
}

QVariantMap resultMeta(const QString &id)
{
    const SnippetEntry *const entry = entryOfId(id);
    if (!entry)
        return {};
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QString::fromUtf8(entry->caption)},
        {QStringLiteral("description"), descriptionOf(*entry)},
        {QStringLiteral("gicon"), QStringLiteral(QUILLO_APP_ID)},
    };
}

} // namespace quillo::desktop_search
