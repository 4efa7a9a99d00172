// The window's start-up and event loop, for main() once the command line
// asked for the window.
#pragma once

#include "desktop_search/window_request.h"

namespace quillo {

// Returns the exit code. argc stays alive as long as QApplication, which
// keeps a reference to it.
// request: what --open, --copy and --find ask the window to show.
int runWindow(int &argc, char **argv, bool updateCheck,
              const desktop_search::WindowRequest &request);

} // namespace quillo
