/*
 * Picks the Qt platform plugin before QApplication exists, judges whether any display server is
 * reachable, and shields the window system's start with a temporary message handler.
 * WindowSystemStart installs holdOrFail, which queues every non-fatal Qt message in the shared
 * StartState and turns a fatal one into the stored failure line and exit code. done() puts the
 * previous handler back and replays the queue through it. chooseWindowSystem() has effect only
 * before QApplication is constructed.
 */
#include "platform/window_system.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace quillo::platform {

bool shouldRunOnXWayland(const QProcessEnvironment &environment)
{
    const auto isSet = [&environment](const QString &name) {
        return !environment.value(name).isEmpty();
    };
    // Qt treats an empty QT_QPA_PLATFORM as unset, and so do we.
    if (isSet(QStringLiteral("QT_QPA_PLATFORM")))
        return false;
    // Either the session type or a Wayland socket name is enough to count as a Wayland session.
    const bool wayland =
        environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
        || isSet(QStringLiteral("WAYLAND_DISPLAY"));
    // Example: XDG_SESSION_TYPE=wayland, DISPLAY=:0 and QT_QPA_PLATFORM unset give true; the same
    // without DISPLAY gives false, so the program stays native.
    return wayland && isSet(QStringLiteral("DISPLAY"));
}

void chooseWindowSystem()
{
    if (shouldRunOnXWayland(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_QPA_PLATFORM", kXWaylandPlatforms);
}

bool hasDisplay(const QString &platformOption, const QString &displayOption,
                const QProcessEnvironment &environment)
{
    // An explicit -platform wins; the environment value is read only when the option is empty.
    const QString chosen = platformOption.isEmpty()
                               ? environment.value(QStringLiteral("QT_QPA_PLATFORM"))
                               : platformOption;
    // Qt's -display option counts as a named X display even when DISPLAY is unset.
    const bool x11 =
        !displayOption.isEmpty() || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // Without WAYLAND_DISPLAY, libwayland looks for wayland-0.
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const bool wayland =
        !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        || (!runtime.isEmpty()
            && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("wayland-0"))));
    // With no platform named, Qt's default may be either plugin, so any display server found is
    // enough.
    if (chosen.isEmpty())
        return x11 || wayland;
    // A list such as "wayland;xcb" is tried in turn; "xcb:options" carries
    // the plugin's options.
    for (const QString &entry : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            if (x11)
                return true;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland)
                return true;
        } else {
            // Any other plugin, such as offscreen, needs no display, so the answer is true at once
            // whatever entries follow. Example: "wayland;xcb" with only DISPLAY set skips the
            // wayland entry and returns true at xcb.
            return true;
        }
    }
    // Reached when every entry is xcb or Wayland without its server, and also for a value made
    // only of semicolons, which splits into no entries.
    return false;
}

namespace {

// A message handler is a plain function, so what it needs lives here; only
// one WindowSystemStart is ever alive.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

struct StartState {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    QByteArray failureLine;
    int failureExitCode = 1;
};

StartState &startState()
{
    // A function-local static, built on first use and shared by holdOrFail and WindowSystemStart.
    static StartState state;
    return state;
}

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    StartState &state = startState();
    // The fatal branch takes no lock and never returns: _Exit skips destructors and atexit
    // handlers, so held messages are discarded.
    if (type == QtFatalMsg) {
        // Whatever else runs (the version page's fetch) ends with us.
        std::fputs(state.failureLine.constData(), stderr);
        std::_Exit(state.failureExitCode);
    }
    // Non-fatal messages may arrive from any thread, hence the mutex around the queue.
    const std::lock_guard lock(state.mutex);
    state.held.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

WindowSystemStart::WindowSystemStart(const QString &failureLine, int failureExitCode)
{
    StartState &state = startState();
    // The newline is added here so the fatal path writes a single ready buffer.
    state.failureLine = failureLine.toUtf8() + '\n';
    state.failureExitCode = failureExitCode;
    // The replaced handler is kept so done() can restore it and route the held messages through
    // it.
    state.previous = qInstallMessageHandler(holdOrFail);
}

WindowSystemStart::~WindowSystemStart()
{
    done();
}

void WindowSystemStart::done()
{
    // The destructor calls done() again after an explicit call; this flag keeps the handler from
    // being restored twice.
    if (m_done)
        return;
    m_done = true;
    StartState &state = startState();
    // Restored before the replay, so replayed messages reach the previous handler rather than
    // holdOrFail.
    qInstallMessageHandler(state.previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(state.mutex);
        // Swapping under the lock empties the shared queue and lets the output run without holding
        // the mutex.
        held.swap(state.held);
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace quillo::platform
