// "Did you mean": the option nearest to what the user wrote, for the
// command line's complaints. (A caption's nearest entry is the entry
// lookup's, catalogue/entry_lookup.h.)
#pragma once

#include <QString>
#include <QStringList>

namespace quillo {

// The option among candidates (as the user writes them, "--list",
// "-platform") nearest to a misspelt one: the one option it begins, or one a
// few letters away; empty when none is near.
QString nearestOption(const QString &written, const QStringList &candidates);

// An option's bare name: no leading dashes, no "=value".
QString optionName(const QString &argument);

} // namespace quillo
