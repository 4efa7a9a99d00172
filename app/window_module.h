// The window lives in a module of its own, quillo-window.so, beside the fetch
// helper: Qt's widgets and everything the window needs load only when the
// program opens it, and the command line's answers start with Qt Core alone.
#pragma once

#include "platform/companion_file.h"

#include <string>
#include <string_view>

namespace quillo {

// The module's place relative to the program's folder once installed; in a
// build tree it lies beside the program.
inline constexpr std::string_view kWindowModuleFromProgram = QUILLO_WINDOW_MODULE_FROM_BINDIR;
inline constexpr std::string_view kWindowModuleName = "quillo-window.so";
// The module's one entry: the window's start-up and event loop; returns the
// exit code. argc stays alive as long as QApplication, which keeps it.
inline constexpr char kWindowEntry[] = "quillo_window_main";
using WindowEntry = int (*)(int *argc, char **argv, bool updateCheck);

// The module for a program in programFolder: beside the build tree's
// program, else only at its installed place (platform/companion_file.h).
// Empty when it is not there.
std::string windowModuleFor(
    const std::string &programFolder,
    const std::string &buildTreeFolder = std::string(platform::kBuildTreeFolder));

// Loads the module of the running program and runs its entry. A module that
// cannot be loaded is said in one line, and the exit code is kExitFailure.
int runWindow(int &argc, char **argv, bool updateCheck);

} // namespace quillo
