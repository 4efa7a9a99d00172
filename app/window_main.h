// The window's start-up and event loop, for main() once the command line
// asked for the window.
#pragma once

namespace quillo {

// Returns the exit code. argc stays alive as long as QApplication, which
// keeps a reference to it.
int runWindow(int &argc, char **argv, bool updateCheck);

} // namespace quillo
