#include "platform/drag_mover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quillo::platform {

DragMover::DragMover(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

void DragMover::addSurface(QWidget *surface)
{
    surface->installEventFilter(this);
}

bool DragMover::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        // Asking the window manager for a move on the press leaves it waiting
        // for a drag when the release comes first: the next click, anywhere,
        // then moved the window.
        m_pressed = qobject_cast<QWidget *>(watched);
        m_dragging = nullptr;
        m_pressedAt = press->globalPosition().toPoint();
        m_grabOffset = m_pressedAt - m_window->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        // A release that never reached us (the window manager took it)
        // leaves no move behind.
        if (!(move->buttons() & Qt::LeftButton)) {
            m_pressed = nullptr;
            m_dragging = nullptr;
            return false;
        }
        const QPoint at = move->globalPosition().toPoint();
        if (m_dragging == watched) {
            m_window->move(at - m_grabOffset);
            return true;
        }
        if (m_pressed != watched
            || (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_pressed = nullptr;
        // On X the window follows the pointer itself, from the press on: the
        // window manager's move would count from here, not from the press,
        // and takes the release away from us. Where a window cannot place
        // itself (Wayland), the compositor moves it.
        m_window->move(at - m_grabOffset);
        QWindow *handle = m_window->windowHandle();
        if (QGuiApplication::platformName() == QLatin1String("xcb") || !handle
            || !handle->startSystemMove())
            m_dragging = qobject_cast<QWidget *>(watched);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        if (m_pressed == watched || m_dragging == watched) {
            m_pressed = nullptr;
            m_dragging = nullptr;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace quillo::platform
