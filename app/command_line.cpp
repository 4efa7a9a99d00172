/*
 * Turns the program's arguments into a CommandLine value and then acts on it. parse() runs
 * QCommandLineParser over the option table and checks the options in a fixed order: help and
 * version first, then clashes among the answers, then each answer, then the search provider, and
 * last the window's options. Anything refused becomes Action::Wrong, carrying a one-line problem.
 * run() handles the window, the search provider and Wrong before any QCoreApplication exists.
 * Every other action builds a QCoreApplication named "quillo" and writes its bytes to standard
 * output through answer(), which turns a failed write into a message and exit code 1.
 */
#include "app/command_line.h"

#include "app/command_line_options.h"
#include "app/command_line_text.h"
#include "app/nearest_choice.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/entry_lookup.h"
#include "desktop_search/request_channel.h"
#include "desktop_search/search_provider_main.h"
#include "platform/qt_translations.h"
#include "platform/window_system.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillo {

namespace {

using Action = CommandLine::Action;

// Exit code for an answer written in full; the search case also compares answer()'s result against
// it.
constexpr int kExitAnswered = 0;

// Only action, entry and language are set and every other field keeps its default, so two results
// built the same way compare equal with operator==.
CommandLine asking(Language language, Action action, int entry = 0)
{
    CommandLine commandLine;
    commandLine.action = action;
    commandLine.entry = entry;
    commandLine.language = language;
    return commandLine;
}

// The problem goes through text::oneLine because it may quote what the user typed; control
// characters are escaped, so the complaint stays on one line.
CommandLine wrong(Language language, const QString &problem)
{
    CommandLine commandLine = asking(language, Action::Wrong);
    commandLine.problem = text::oneLine(problem);
    return commandLine;
}

// What QCommandLineParser refused, naming the nearest valid choice.
QString parseProblem(Language language, const QCommandLineParser &parser,
                     const QStringList &arguments)
{
    // Qt reports an unknown option without its dashes. The loop takes the first dash argument
    // whose name matches and cuts it at '=', so the message quotes it as typed: "-lsit=3" is shown
    // as "-lsit". When no argument matches, it falls back to "--" plus the name.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        QString written = QStringLiteral("--") + name;
        for (const QString &argument : arguments) {
            if (argument.startsWith(QLatin1Char('-')) && optionName(argument) == name) {
                written = argument.section(QLatin1Char('='), 0, 0);
                break;
            }
        }
        // The candidates include Qt's single-dash options, so a misspelt "-styel" can be steered
        // to "-style".
        return text::unknownOption(language, written, nearestOption(written, everyOptionSpelled()));
    }
    // Either a value is missing at the end or one was given to a switch.
    const QString last = arguments.constLast();
    // A final --print or --search with no '=' made the parse fail because its value is missing;
    // for example "quillo --print" gets the entry-specific message.
    if (!last.contains(QLatin1Char('='))) {
        if (optionName(last) == nameOf(Option::Print))
            return text::entryMissingAfter(language, last);
        if (optionName(last) == nameOf(Option::Search))
            return text::queryMissingAfter(language, last);
    }
    // Next, any of our switches written with a value, such as "--list=3", is named by the part
    // before '='.
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('='))
            && isOurSwitch(optionName(argument)))
            return text::valueForSwitch(language, argument.section(QLatin1Char('='), 0, 0));
    }
    // Otherwise a dash argument at the end is read as an option whose value is missing, such as a
    // trailing "--open".
    if (last.startsWith(QLatin1Char('-')))
        return text::valueMissingAfter(language, last);
    // Qt's own wording is the last resort, for cases none of the checks above recognise.
    return parser.errorText();
}

// Writes one UTF-8 line to standard error with the "quillo: " prefix.
void complain(const QString &line)
{
    std::fputs(qUtf8Printable(QStringLiteral("quillo: ") + line + QLatin1Char('\n')), stderr);
}

// Everything at once; a failed write (a full disk, a closed pipe) is said,
// never passed over as success.
int answer(Language language, const QByteArray &bytes)
{
    // A short count from fwrite or a failing fflush both count as failure. The flush makes an
    // error held in the buffer show up here, before the exit code is chosen.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout)
            != static_cast<std::size_t>(bytes.size())
        || std::fflush(stdout) != 0) {
        complain(text::writeFailed(language, QString::fromLocal8Bit(std::strerror(errno))));
        return kExitFailure;
    }
    return kExitAnswered;
}

} // namespace

// Starts at 1 to skip the program's path, and decodes each argument from the local 8-bit encoding.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine parse(const QStringList &arguments, Language language)
{
    // With no arguments at all, the window opens with default StartOptions and no parser is built.
    if (arguments.isEmpty())
        return asking(language, Action::OpenWindow);

    // describe() registers every row, Qt's included, so options such as -style pass here. A
    // program name is put in front because QCommandLineParser::parse treats the first element as
    // that name.
    QCommandLineParser parser;
    describe(parser, language);
    if (!parser.parse(QStringList{QStringLiteral("quillo")} + arguments))
        return wrong(language, parseProblem(language, parser, arguments));
    // Positional arguments are refused. When the first one names an entry, for example "quillo
    // 12", the message suggests --print instead.
    if (!parser.positionalArguments().isEmpty()) {
        const QString extra = parser.positionalArguments().constFirst();
        return wrong(language,
                     text::extraArgument(language, extra, lookUpEntry(extra).entry != nullptr));
    }

    const auto isSet = [&parser](Option option) { return parser.isSet(nameOf(option)); };
    // Help and version are checked before any clash, so they win over every other option given
    // with them.
    if (isSet(Option::Help))
        return asking(language, Action::Help);
    if (isSet(Option::Version))
        return asking(language, Action::Version);
    // One answer at a time.
    const Option answers[] = {Option::List, Option::Print, Option::Search};
    // Each pair is tested once, in enum order (List < Print < Search). So "--search x --list" is
    // reported as --list and --search, whatever order they were typed in.
    for (const Option one : answers) {
        for (const Option other : answers) {
            if (one < other && isSet(one) && isSet(other))
                return wrong(language, text::notTogether(language, one, other));
        }
    }
    // --json given alone or with --print is refused.
    if (isSet(Option::Json) && !isSet(Option::List) && !isSet(Option::Search))
        return wrong(language,
                     text::onlyWith(language, Option::Json, Option::List, Option::Search));
    if (isSet(Option::List))
        return asking(language, isSet(Option::Json) ? Action::ListJson : Action::List);
    // The value may be a number or a caption. What is stored is the found entry's number, so run()
    // can fetch the entry without looking it up again.
    if (isSet(Option::Print)) {
        const QString given = parser.value(nameOf(Option::Print));
        const EntryLookup lookup = lookUpEntry(given);
        if (!lookup.entry)
            return wrong(language, text::aboutOption(language, Option::Print,
                                                     text::lookupMiss(language, lookup, given)));
        return asking(language, Action::Print, lookup.entry->number);
    }
    if (isSet(Option::Search)) {
        const QString query = parser.value(nameOf(Option::Search));
        // A query of only spaces is refused, but a valid query is stored untrimmed, as given.
        if (query.trimmed().isEmpty())
            return wrong(language,
                         text::aboutOption(language, Option::Search, text::queryBlank(language)));
        // The length is counted in QString units, the same measure kMostQueryLength uses.
        if (query.size() > kMostQueryLength)
            return wrong(language, text::aboutOption(language, Option::Search,
                                                     text::queryTooLong(language, query.size(),
                                                                        kMostQueryLength)));
        CommandLine search =
            asking(language, isSet(Option::Json) ? Action::SearchJson : Action::Search);
        search.query = query;
        return search;
    }
    // Reached only when none of the answers was asked for.
    if (isSet(Option::SearchProvider))
        return asking(language, Action::SearchProvider);
    // The platform and display are kept so that run() can check for a display before the window
    // system loads.
    CommandLine window = asking(language, Action::OpenWindow);
    window.start.platform = parser.value(nameOf(Option::Platform));
    window.start.display = parser.value(nameOf(Option::Display));
    window.start.updateCheck = !isSet(Option::NoUpdateCheck);
    // --copy without --open is refused here; the window value filled in so far is discarded.
    if (isSet(Option::Copy) && !isSet(Option::Open))
        return wrong(language, text::onlyWith(language, Option::Copy, Option::Open));
    if (isSet(Option::Open)) {
        const QString given = parser.value(nameOf(Option::Open));
        const EntryLookup lookup = lookUpEntry(given);
        if (!lookup.entry)
            return wrong(language, text::aboutOption(language, Option::Open,
                                                     text::lookupMiss(language, lookup, given)));
        window.start.request.entry = lookup.entry->number;
        window.start.request.copy = isSet(Option::Copy);
    }
    // --find is trimmed and passed through cappedQuery; it is empty when --find is not given.
    window.start.request.find =
        cappedQuery(parser.value(nameOf(Option::Find)).trimmed()).toString();
    return window;
}

std::optional<int> run(const CommandLine &commandLine)
{
    switch (commandLine.action) {
    case Action::OpenWindow:
        // The line from noDisplay already begins with "quillo: ", so it is written directly rather
        // than through complain().
        if (!platform::hasDisplay(commandLine.start.platform, commandLine.start.display,
                                  QProcessEnvironment::systemEnvironment())) {
            std::fputs(qUtf8Printable(text::noDisplay(commandLine.language) + QLatin1Char('\n')),
                       stderr);
            return kExitFailure;
        }
        // A running window is tried only when the request holds --open, --copy or --find. The
        // QCoreApplication made for the send lives only inside this block, so it is gone before
        // nullopt lets the window create its own application.
        if (!commandLine.start.request.isEmpty()) {
            // A window of this session takes the request; otherwise this
            // process opens one.
            char name[] = "quillo";
            char *argv[] = {name, nullptr};
            int argc = 1;
            const QCoreApplication application(argc, argv);
            if (desktop_search::sendToRunningWindow(
                    desktop_search::requestChannelPath(QProcessEnvironment::systemEnvironment()),
                    commandLine.start.request))
                return kExitAnswered;
        }
        // Nothing returned means the caller goes on to open the window.
        return std::nullopt;
    case Action::SearchProvider:
        return desktop_search::runSearchProvider();
    case Action::Wrong:
        complain(commandLine.problem);
        // Bad input exits with 2, apart from the 1 of a failure.
        return kExitBadInput;
    // The answers fall through to the second switch, where an application exists.
    default:
        break;
    }

    // The help's usage line names the program as the user calls it, not by
    // the path it was started from.
    char name[] = "quillo";
    char *argv[] = {name, nullptr};
    int argc = 1;
    // The application lives until run() returns, so translations installed for Help are in place
    // when the help text is built.
    QCoreApplication application(argc, argv);
    const Language language = commandLine.language;
    switch (commandLine.action) {
    case Action::Help:
        // Qt's part of the help ("Usage:", "Options:") in Chinese too.
        if (language == Language::Chinese)
            platform::installQtTranslations(application);
        return answer(language, text::help(language));
    case Action::Version:
        return answer(language, text::version());
    case Action::List:
        return answer(language, text::list());
    case Action::ListJson:
        return answer(language, text::listJson());
    case Action::Print:
        // Dereferencing is safe only because parse() sets Print with the number of an entry it
        // found.
        return answer(language, text::printed(*catalogueEntry(commandLine.entry)));
    case Action::Search:
    case Action::SearchJson: {
        const std::vector<EntryMatch> found = CatalogueSearch().find(commandLine.query);
        const int written =
            answer(language, commandLine.action == Action::Search ? text::searchList(found)
                                                                  : text::searchJson(found));
        // A failed write keeps its own code. Otherwise matches give 0 and no matches give
        // kExitNothingFound, as grep does: an empty result written in full exits with 1.
        return written != kExitAnswered || !found.empty() ? written : kExitNothingFound;
    }
    default:
        // OpenWindow, SearchProvider and Wrong returned in the first switch, so they never reach
        // this default.
        return kExitFailure;
    }
}

// No CommandLine is at hand here, so the language comes from the environment.
QString noDisplayLine()
{
    return text::noDisplay(text::languageOf(QProcessEnvironment::systemEnvironment()));
}

} // namespace quillo
