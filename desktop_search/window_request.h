// What another process asks of the window: show an entry (and copy its
// code), or open the search with a query in it. It travels as one small
// JSON object, over the request channel to a running window or as options
// to a new one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillo::desktop_search {

struct WindowRequest {
    int entry = 0;     // the entry to pick; 0 for none
    bool copy = false; // with an entry: its code to the clipboard too
    QString find;      // not empty: the search opens with this in its field

    bool isEmpty() const { return entry == 0 && find.isEmpty(); }
    friend bool operator==(const WindowRequest &, const WindowRequest &) = default;
};

// Longer messages are refused unread: a query is cut far below this.
inline constexpr qsizetype kMaxRequestBytes = 4096;

QByteArray encode(const WindowRequest &request);
// Nothing for what is not a request this program wrote: not JSON, an entry
// outside the catalogue, the wrong types, an empty request or too long.
std::optional<WindowRequest> decode(const QByteArray &message);

// The options that start a window with the request (quillo --open N --copy).
QStringList windowArguments(const WindowRequest &request);

} // namespace quillo::desktop_search
