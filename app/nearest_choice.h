// "Did you mean": the valid choice nearest to what the user wrote, for the
// command line's complaints.
#pragma once

#include "catalogue/catalogue.h"

#include <QString>
#include <QStringList>

#include <span>

namespace quillo {

// The option among candidates (as the user writes them, "--list",
// "-platform") nearest to a misspelt one: the one option it begins, or one a
// few letters away; empty when none is near.
QString nearestOption(const QString &written, const QStringList &candidates);

// The entry whose caption, or a part of it, is a letter or two away from
// wanted; nullptr when none is that near.
const SnippetEntry *nearestCaption(const QString &wanted, std::span<const SnippetEntry> entries);

// An option's bare name: no leading dashes, no "=value".
QString optionName(const QString &argument);

} // namespace quillo
