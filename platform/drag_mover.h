// Moves a borderless window when the user drags one of its surfaces (the
// blue panel and its picture boxes). A move starts only once the pointer has
// gone the platform's drag distance with the button held, so a tap or a
// double tap moves nothing. On X the window follows the pointer itself, where
// the window manager carries out such moves (openbox, mutter, KWin); where it
// does not (sway's and weston's, for XWayland), and on Wayland, the window
// manager or compositor moves it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <chrono>
#include <optional>

class QEvent;
class QWidget;

namespace quillo::platform {

// Whether the window manager carries out the window's own moves.
enum class OwnMoves { Unknown, Followed, Ignored };

// How long a window manager may take to carry out the window's first move
// before the drag is handed to it.
inline constexpr std::chrono::milliseconds kOwnMovePatience{250};

// The verdict on the window's own moves from its place on the screen, as the
// X server reports it, when the first move went out and now, and the time
// since. Unknown while a window manager may still be on its way.
OwnMoves judgeOwnMoves(QPoint placeBefore, QPoint placeNow, std::chrono::milliseconds since);

class DragMover : public QObject
{
    Q_OBJECT

public:
    explicit DragMover(QWidget *window);

    // Presses on the surface may start a move; they go no further.
    void addSurface(QWidget *surface);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool startMove(QWidget *surface, QPoint at);
    void followPointer(QPoint at);
    bool handToSystem();
    void noticeLostRelease(const QEvent &event);

    QWidget *const m_window;
    QPointer<QWidget> m_pressed;    // the surface the left button went down on
    QPointer<QWidget> m_dragging;   // the surface of a move we do ourselves
    QPointer<QWidget> m_handedOver; // the surface of a move the system does
    QPoint m_pressedAt;             // global
    QPoint m_grabOffset;
    OwnMoves m_ownMoves = OwnMoves::Unknown;
    std::optional<QPoint> m_placeBefore; // while the first own move is judged
    QElapsedTimer m_sinceFirstMove;
    bool m_watchingWindow = false;
};

} // namespace quillo::platform
