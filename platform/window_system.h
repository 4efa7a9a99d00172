// Which of Qt's window systems the program runs on. Its windows open centred
// and the update notice stays above the others; Wayland compositors grant
// neither to clients, X11 does. So in a Wayland session that has XWayland the
// program runs through Qt's xcb platform, unless the user chose a platform;
// when that X server does not answer (a DISPLAY left over from another
// session), Qt goes on to Wayland. Without XWayland it runs natively: the
// compositor places the windows and drag-to-move goes through the compositor
// (QWindow::startSystemMove).
// Started where there is no display at all, the program says so in one line
// instead of letting Qt abort.
#pragma once

#include <QString>

class QProcessEnvironment;

namespace quillo::platform {

// True for a Wayland session with an X server beside it (DISPLAY set) in
// which QT_QPA_PLATFORM is unset or empty.
bool shouldRunOnXWayland(const QProcessEnvironment &environment);

// What QT_QPA_PLATFORM is to hold when shouldRunOnXWayland() says so: xcb,
// then Wayland should no X server answer. Qt tries the list in turn.
inline constexpr char kXWaylandPlatforms[] = "xcb;wayland";

// Sets QT_QPA_PLATFORM to kXWaylandPlatforms when shouldRunOnXWayland() says
// so. Qt reads the variable when QApplication is constructed, so call this
// before. It costs no connection: Qt opens the X display once, as always.
void chooseWindowSystem();

// False when Qt's window system would need a display server and none is
// named: the platform (Qt's -platform, else QT_QPA_PLATFORM, else Qt's
// default) is xcb or Wayland, and neither DISPLAY (or Qt's -display) nor a
// Wayland socket is there. True when it cannot tell, as for offscreen.
bool hasDisplay(const QString &platformOption, const QString &displayOption,
                const QProcessEnvironment &environment);

// Qt ends the process through a fatal message when its window system cannot
// start, a display that does not answer included. While one of these lives,
// that end writes failureLine to standard error instead and exits with
// failureExitCode; Qt's other messages are held until done() and then shown
// as usual.
class WindowSystemStart
{
public:
    WindowSystemStart(const QString &failureLine, int failureExitCode);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;

    void done();

private:
    bool m_done = false;
};

} // namespace quillo::platform
