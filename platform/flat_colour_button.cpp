/*
 * Paints a flat button that follows the pointer. enterEvent and leaveEvent set m_hovered and ask
 * for a repaint. paintEvent draws the background, then a bevel while hovered or down, then the
 * caption, and the focus ring last so it lies on top.
 */
#include "platform/flat_colour_button.h"

#include "platform/focus_ring.h"

#include <QKeyEvent>
#include <QPainter>

namespace quillo::platform {

FlatColourButton::FlatColourButton(const QString &caption, const QColor &background,
                                   const QColor &captionColour, QWidget *parent)
    : QAbstractButton(parent)
    , m_background(background)
    , m_captionColour(captionColour)
    , m_focusRing(new FocusRing(this))
{
    setText(caption);
    // Only Tab gives it the focus, so clicking it leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void FlatColourButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (isDown() || m_hovered) {
        const QColor light = palette().color(QPalette::Light);
        const QColor shadow = palette().color(QPalette::Dark);
        // Light on the top and left with shadow below looks raised; swapping the two while down
        // looks sunken.
        const QColor topLeft = isDown() ? shadow : light;
        const QColor bottomRight = isDown() ? light : shadow;
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    painter.setPen(m_captionColour);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    m_focusRing->draw(painter, rect(), m_background);
}

void FlatColourButton::keyPressEvent(QKeyEvent *event)
{
    // Space is QAbstractButton's own; Enter clicks as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !event->isAutoRepeat()) {
        click();
        return;
    }
    // Space and every other key go to QAbstractButton.
    QAbstractButton::keyPressEvent(event);
}

void FlatColourButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatColourButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace quillo::platform
