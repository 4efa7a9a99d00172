/*
 * Watches control's focus events through a filter on the control itself and remembers whether the
 * last focus came from the keyboard. The control calls draw() from its own paint code.
 */
#include "platform/focus_ring.h"

#include "platform/colours.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace quillo::platform {

namespace {

constexpr qreal kRadius = 3;

} // namespace

FocusRing::FocusRing(QWidget *control)
    : QObject(control)
    , m_control(control)
{
    control->installEventFilter(this);
}

bool FocusRing::isShown() const
{
    // Also needs the focus now, so the ring goes as soon as the control loses it.
    return m_fromKeyboard && m_control->hasFocus();
}

void FocusRing::draw(QPainter &painter, const QRect &rect, const QColor &background) const
{
    if (!isShown())
        return;
    // Lightness under 128 of 255 counts as dark and gets a white ring.
    const QColor ring = background.lightness() < 128 ? QColor(Qt::white) : kBrandBlue.toColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the antialiased one-pixel pen covers whole pixels just inside rect
    // instead of straddling its edge.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.restore();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The window's activation moves the focus out and back in; the ring
        // stays as it was.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_fromKeyboard = event->type() == QEvent::FocusIn
                             && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                 || reason == Qt::ShortcutFocusReason);
        }
        // Repaints on every focus change, so the ring appears or goes at once.
        m_control->update();
    }
    // Never consumes the event; the control still gets its focus handling.
    return QObject::eventFilter(watched, event);
}

bool pressesFocused(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace quillo::platform
