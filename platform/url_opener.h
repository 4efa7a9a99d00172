// Handing web addresses to the desktop. Windows and widgets take their
// openers at construction, so tests can put their own in their place. Only
// http and https addresses are ever handed out.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace quillo::platform {

// Returns whether the desktop took the address.
using OpenUrl = std::function<bool(const QString &address)>;

// Whether an opener that answers later took the address.
using OpenedReport = std::function<void(bool opened)>;

// An opener that returns at once and reports once, later, on the thread that
// asked, and never after `context` is gone.
using OpenUrlLater =
    std::function<void(const QString &address, QObject *context, OpenedReport report)>;

// The desktop's default handler for web addresses (xdg-open on Linux).
bool openWithDesktop(const QString &address);

// The default application for text/html by the freedesktop MIME
// associations that takes addresses, started with the address as one
// argument, without a shell, by the helper quillo-open-html installed with
// the program (html_handler.h). Reports false when there is none or it
// cannot start. An OpenUrlLater.
void openWithHtmlHandler(const QString &address, QObject *context, OpenedReport report);

// The same through the helper at helperPath; openWithHtmlHandler() takes the
// running program's. The report waits for the helper, not for the
// application; a helper still running after ten seconds is stuck, is killed
// and counts as a failure.
void openWithHtmlHandlerBy(const QString &helperPath, const QString &address, QObject *context,
                           OpenedReport report);

} // namespace quillo::platform
