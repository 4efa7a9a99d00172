// Moves a borderless window when the user drags one of its surfaces (the
// blue panel and its picture boxes). A move starts only once the pointer has
// gone the platform's drag distance with the button held, so a tap or a
// double tap moves nothing. On X the window follows the pointer itself; on
// Wayland the compositor moves it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace quillo::platform {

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
    QWidget *const m_window;
    QPointer<QWidget> m_pressed;  // the surface the left button went down on
    QPointer<QWidget> m_dragging; // the surface of a move we do ourselves
    QPoint m_pressedAt;           // global
    QPoint m_grabOffset;
};

} // namespace quillo::platform
