// What the command line writes: the answers on standard output (the help,
// the version, the list, its JSON, an entry's code) and the one-line
// complaints on standard error, each worded here and nowhere else. Options
// are named from the option table.
#pragma once

#include "app/command_line_options.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/entry_lookup.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace quillo::text {

// From the environment as the C library reads the messages' locale: the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; Chinese
// for zh and zh_*, English for any other and for none.
Language languageOf(const QProcessEnvironment &environment);

QByteArray help(Language language);
QByteArray version();
// One line a entry: number, page, group box, caption; tab-separated.
QByteArray list();
// The same as a JSON array, one object a line, each with the entry's code.
QByteArray listJson();
// The text as the code box holds it after a click, ending in one line end.
QByteArray printed(const SnippetEntry &entry);
// What the search found, in its order: lines as list() writes them, or
// objects as listJson() writes them, each with what matched ("caption",
// "pinyin", "initials", "group" or "code"); an empty array when nothing did.
QByteArray searchList(const std::vector<EntryMatch> &found);
QByteArray searchJson(const std::vector<EntryMatch> &found);

// `text` on one line: every control and format character escaped.
QString oneLine(const QString &text);

// Why `given` names no entry, and the nearest valid choice.
QString lookupMiss(Language language, const EntryLookup &lookup, const QString &given);
// `written`, an option, came last without the value it needs.
QString entryMissingAfter(Language language, const QString &written);
QString valueMissingAfter(Language language, const QString &written);
QString valueForSwitch(Language language, const QString &written);
QString queryMissingAfter(Language language, const QString &written);
QString queryBlank(Language language);
QString queryTooLong(Language language, qsizetype length, qsizetype most);
// An unknown option and the nearest one; `nearest` is empty when none is
// near.
QString unknownOption(Language language, const QString &written, const QString &nearest);
// A word that is no option; `namesAnEntry` says whether it names an entry.
QString extraArgument(Language language, const QString &extra, bool namesAnEntry);
QString notTogether(Language language, Option one, Option other);
QString onlyWith(Language language, Option option, Option with, Option orWith);
QString onlyWith(Language language, Option option, Option with);
// What is wrong with `option`'s value, said after the option.
QString aboutOption(Language language, Option option, const QString &problem);
QString writeFailed(Language language, const QString &reason);
QString noDisplay(Language language);

} // namespace quillo::text
