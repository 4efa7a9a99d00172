// quillo --search-provider: the program without a window, on the session
// bus for GNOME Shell and KRunner, started there by D-Bus activation
// (dist/). It answers with the same search as Ctrl+F, opens the window for
// a chosen result and ends itself after a short idle time. It never asks
// the network.
#pragma once

#include <QString>

namespace quillo::desktop_search {

// The bus name the service file and both plugin files name (dist/), and
// the objects under it; all follow from the application id.
QString providerBusName();   // example.quillo.Quillo.SearchProvider
QString gnomeProviderPath(); // /example/quillo/Quillo/SearchProvider
QString krunnerPath();       // /example/quillo/Quillo/Runner

// Idle this long, the provider ends; the bus starts it again when asked.
inline constexpr int kIdleQuitMs = 30'000;
// Holding the clipboard for KRunner's copy action, it stays at most this
// long, unless another program takes the clipboard first.
inline constexpr int kClipboardHoldMs = 10 * 60'000;

// Returns the exit code: 1 when the bus or its name is not to be had.
int runSearchProvider();

} // namespace quillo::desktop_search
