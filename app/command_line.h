// The program's command line, in two steps. parse() reads the arguments and
// says what they ask for (an answer on the terminal, the window with its
// options, or what is wrong with them), with no input or output; run() then
// does it. Answers and wrong input end before any window system is loaded,
// and so does a start of the window without a display; Qt's own options,
// such as -platform and -style, are left for the window.
#pragma once

#include "app/command_line_options.h"
#include "desktop_search/window_request.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillo {

inline constexpr int kExitBadInput = 2;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitNothingFound = 1; // --search, as grep

// What the window's start-up needs to know from the command line.
struct StartOptions {
    QString platform; // Qt's -platform, as given; empty when not given
    QString display;  // Qt's -display, as given; empty when not given
    // False for --no-update-check: no version page asked for, no notice.
    bool updateCheck = true;
    // --open, --copy, --find: for a running window of this session, else
    // for the new one once it shows.
    desktop_search::WindowRequest request;

    friend bool operator==(const StartOptions &, const StartOptions &) = default;
};

struct CommandLine {
    enum class Action {
        OpenWindow,
        Help,
        Version,
        List,
        ListJson,
        Print,
        Search,
        SearchJson,
        SearchProvider,
        Wrong,
    };

    Action action = Action::OpenWindow;
    StartOptions start;                    // OpenWindow
    int entry = 0;                         // Print: the entry's number
    QString query;                         // Search, SearchJson: as given
    QString problem;                       // Wrong: what is wrong and the nearest valid choice
    Language language = Language::English; // of the answers and complaints

    friend bool operator==(const CommandLine &, const CommandLine &) = default;
};

// argv as Qt reads it, the program's name left out.
QStringList argumentsOf(int argc, char *argv[]);

// `language` is what the answers and complaints are worded in
// (text::languageOf() of the environment, for the program).
CommandLine parse(const QStringList &arguments, Language language);

// Prints the answer to standard output, or what is wrong as one line on
// standard error; for the window, finds out whether there is a display to
// show it on and says so in one line when there is none. Returns the exit
// code when the program ends here, nothing when the window is to open.
std::optional<int> run(const CommandLine &commandLine);

// What is said when the window system cannot start after all, in the
// environment's language.
QString noDisplayLine();

} // namespace quillo
