// The search results as the desktop shows them, apart from the bus: an
// entry's id is its number in decimal; its name the caption; its
// description where it lies and what its code starts with.
#pragma once

#include "desktop_search/entry_finder.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quillo {

struct SnippetEntry;

namespace desktop_search {

// The terms as one query, as if typed into the search field with spaces
// between them, cut to kMostQueryLength however many terms come.
QString queryOf(const QStringList &terms);

// The ids of the entries the terms find, best first.
QStringList resultIds(const EntryFinder &finder, const QStringList &terms);
// The same, kept to those among previous (the shell narrows as one types).
QStringList subsearchIds(const EntryFinder &finder, const QStringList &previous,
                         const QStringList &terms);

// The entry an id names, or nullptr for an id this program did not give.
const SnippetEntry *entryOfId(const QString &id);

// One line under the caption: the group box, then the code's first line
// (the address for a link entry).
QString descriptionOf(const SnippetEntry &entry);

// GNOME Shell's metadata of a result: id, name, description and the
// program's icon; empty for an unknown id.
QVariantMap resultMeta(const QString &id);

} // namespace desktop_search
} // namespace quillo
