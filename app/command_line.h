// The program's command line. What answers on the terminal (help, version,
// the list of entries, one entry's code) and every wrong input end here,
// before any window system is loaded, and so does a start without a
// display; the rest, Qt's own options such as
// -platform and -style included, is left for the window.
#pragma once

#include <QString>

#include <optional>

namespace quillo {

inline constexpr int kExitBadInput = 2;
inline constexpr int kExitFailure = 1;

// What the window's start-up needs to know from the command line.
struct StartOptions {
    QString platform; // Qt's -platform, as given; empty when not given
    QString display;  // Qt's -display, as given; empty when not given
    // False for --no-update-check: no version page asked for, no notice.
    bool updateCheck = true;
};

struct CommandLine {
    // Set when the command line was answered here, or was wrong: the
    // program ends with this code without opening a window.
    std::optional<int> exitCode;
    StartOptions start;
};

// Reads argv; prints what it answers to standard output, a wrong input as
// one line on standard error. A start of the window where there is no
// display to show it on ends here too, with kExitFailure.
CommandLine readCommandLine(int argc, char *argv[]);

// What is said when the window system cannot start after all.
QString noDisplayLine();

} // namespace quillo
