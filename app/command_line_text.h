// What the command line writes: the answers on standard output (the help,
// the version, the list, its JSON, an entry's code) and the one-line
// complaints on standard error, each worded here and nowhere else. Options
// are named from the option table.
#pragma once

#include "app/command_line_options.h"
#include "catalogue/catalogue.h"
#include "catalogue/entry_lookup.h"

#include <QByteArray>
#include <QString>

namespace quillo::text {

QByteArray help();
QByteArray version();
// One line a entry: number, page, group box, caption; tab-separated.
QByteArray list();
// The same as a JSON array, one object a line, each with the entry's code.
QByteArray listJson();
// The text as the code box holds it after a click, ending in one line end.
QByteArray printed(const SnippetEntry &entry);

// `text` on one line: every control and format character escaped.
QString oneLine(const QString &text);

// Why `given` names no entry, and the nearest valid choice.
QString lookupMiss(const EntryLookup &lookup, const QString &given);
// `option` came last, without the value it needs.
QString entryMissingAfter(const QString &written);
QString valueMissingAfter(const QString &written);
QString valueForSwitch(const QString &written);
// An unknown option and the nearest one; `nearest` is empty when none is
// near.
QString unknownOption(const QString &written, const QString &nearest);
// A word that is no option; `names` says whether it names an entry.
QString extraArgument(const QString &extra, bool namesAnEntry);
QString notTogether(Option one, Option other);
QString onlyWith(Option option, Option with);
// `option`'s value names no entry: the miss, said after the option.
QString aboutOption(Option option, const QString &problem);
QString writeFailed(const QString &reason);
QString noDisplay();

} // namespace quillo::text
