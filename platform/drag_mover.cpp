#include "platform/drag_mover.h"

#include "platform/x11_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quillo::platform {

OwnMoves judgeOwnMoves(QPoint placeBefore, QPoint placeNow, std::chrono::milliseconds since)
{
    if (placeNow != placeBefore)
        return OwnMoves::Followed;
    return since >= kOwnMovePatience ? OwnMoves::Ignored : OwnMoves::Unknown;
}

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
    if (watched == m_window->windowHandle()) {
        noticeLostRelease(*event);
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        // The window sees every move, also those that Qt keeps from a
        // surface without mouse tracking.
        if (QWindow *handle = m_window->windowHandle(); handle && !m_watchingWindow) {
            handle->installEventFilter(this);
            m_watchingWindow = true;
        }
        // Asking the window manager for a move on the press leaves it waiting
        // for a drag when the release comes first: the next click, anywhere,
        // then moved the window.
        m_pressed = qobject_cast<QWidget *>(watched);
        m_dragging = nullptr;
        m_handedOver = nullptr;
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
            m_handedOver = nullptr;
            return false;
        }
        const QPoint at = move->globalPosition().toPoint();
        if (m_dragging == watched) {
            followPointer(at);
            return true;
        }
        if (m_pressed != watched
            || (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        return startMove(static_cast<QWidget *>(watched), at);
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        if (m_pressed == watched || m_dragging == watched || m_handedOver == watched) {
            m_pressed = nullptr;
            m_dragging = nullptr;
            m_handedOver = nullptr;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool DragMover::startMove(QWidget *surface, QPoint at)
{
    m_pressed = nullptr;
    // On X the window follows the pointer itself, from the press on: the
    // window manager's move would count from here, not from the press, and
    // takes the release away from us. Where a window cannot place itself
    // (Wayland), or its window manager has shown that it ignores such moves,
    // the window manager or compositor moves it.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!x11 || m_ownMoves == OwnMoves::Ignored) {
        if (!x11)
            m_window->move(at - m_grabOffset);
        if (handToSystem()) {
            m_handedOver = surface;
            return true;
        }
    }
    if (x11 && m_ownMoves == OwnMoves::Unknown) {
        m_placeBefore = x11WindowPlace(m_window);
        m_sinceFirstMove.start();
    }
    m_dragging = surface;
    followPointer(at);
    return true;
}

void DragMover::followPointer(QPoint at)
{
    m_window->move(at - m_grabOffset);
    if (m_ownMoves != OwnMoves::Unknown || !m_placeBefore)
        return;
    const std::optional<QPoint> placeNow = x11WindowPlace(m_window);
    if (!placeNow)
        return;
    m_ownMoves = judgeOwnMoves(*m_placeBefore, *placeNow,
                               std::chrono::milliseconds(m_sinceFirstMove.elapsed()));
    if (m_ownMoves == OwnMoves::Unknown)
        return;
    m_placeBefore.reset();
    if (m_ownMoves == OwnMoves::Ignored && handToSystem()) {
        m_handedOver = m_dragging;
        m_dragging = nullptr;
    }
}

bool DragMover::handToSystem()
{
    QWindow *const handle = m_window->windowHandle();
    return handle && handle->startSystemMove();
}

void DragMover::noticeLostRelease(const QEvent &event)
{
    if (!m_pressed && !m_dragging && !m_handedOver)
        return;
    // The release went to the window manager or the compositor, which
    // carried out the move; Qt still holds the press, and would send every
    // move to the surface and none to the buttons and their tips until the
    // next click. The pointer's coming back without a button ends it.
    const bool moveWithout =
        event.type() == QEvent::MouseMove
        && !(static_cast<const QMouseEvent &>(event).buttons() & Qt::LeftButton);
    const bool backFromSystemMove = event.type() == QEvent::Enter && m_handedOver;
    if (!moveWithout && !backFromSystemMove)
        return;
    m_pressed = nullptr;
    m_dragging = nullptr;
    m_handedOver = nullptr;
    QWindow *const handle = m_window->windowHandle();
    const auto &pointer = static_cast<const QSinglePointEvent &>(event);
    const QPointF global = pointer.globalPosition();
    const QPointF inWindow = handle->mapFromGlobal(global);
    QMouseEvent release(QEvent::MouseButtonRelease, inWindow, inWindow, global, Qt::LeftButton,
                        Qt::NoButton, pointer.modifiers(), pointer.pointingDevice());
    QCoreApplication::sendEvent(handle, &release);
}

} // namespace quillo::platform
