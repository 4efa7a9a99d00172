// The main window's side of requests from other processes (quillo --open,
// the desktop's search): what they show, and the channel they come by.
#pragma once

#include "desktop_search/window_request.h"

namespace quillo {

class MainWindow;

// Picks the entry as a click does (and copies its code, with the note a
// Ctrl+Shift+C shows), or opens the search with the query in its field.
void showRequest(MainWindow &window, const desktop_search::WindowRequest &request);

// Opens the window's request channel once the window has been drawn for
// the first time, so that the start-up runs as it would without it. Each
// request is shown and brings the window forward.
void listenForRequestsOnceDrawn(MainWindow &window);

} // namespace quillo
