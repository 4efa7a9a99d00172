// Handing web addresses to the desktop. Windows and widgets take an OpenUrl
// at construction, so tests can put their own in its place. Only http and
// https addresses are ever handed out.
#pragma once

#include <QString>

#include <functional>

namespace quillo::platform {

// Returns whether the desktop took the address.
using OpenUrl = std::function<bool(const QString &address)>;

// The desktop's default handler for web addresses (xdg-open on Linux).
bool openWithDesktop(const QString &address);

// The default application for text/html by the freedesktop MIME
// associations that takes addresses, started with the address as one
// argument, without a shell, by the helper quillo-open-html installed with
// the program (html_handler.h). False when there is none or it cannot start.
bool openWithHtmlHandler(const QString &address);

// The same through the helper at helperPath; openWithHtmlHandler() takes the
// running program's. It waits for the helper, not for the application.
bool openWithHtmlHandlerBy(const QString &helperPath, const QString &address);

} // namespace quillo::platform
