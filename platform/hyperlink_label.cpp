/*
 * Paints the caption centred on white, in a colour set by the hover and visited flags, with the
 * focus ring drawn over it. A left press, or a key that pressesFocused accepts, calls open().
 * open() tries the immediate opener first. When that opener is missing or refuses, it hands the
 * address to the fallback, whose later answer sets the visited flag.
 */
#include "platform/hyperlink_label.h"

#include "platform/focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillo::platform {

HyperlinkLabel::HyperlinkLabel(const QString &caption, const QString &address, OpenUrl open,
                               OpenUrlLater fallback, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_address(address)
    , m_open(std::move(open))
    , m_fallback(std::move(fallback))
    , m_focusRing(new FocusRing(this))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(caption);
}

QColor HyperlinkLabel::captionColour() const
{
    // Hover wins over visited, so a visited link under the pointer shows the hover colour.
    if (m_hovered)
        return kHoverColour;
    return m_visited ? kVisitedColour : kNormalColour;
}

void HyperlinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(captionColour());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    m_focusRing->draw(painter, rect(), Qt::white);
}

void HyperlinkLabel::enterEvent(QEnterEvent *)
{
    setHovered(true);
}

void HyperlinkLabel::leaveEvent(QEvent *)
{
    setHovered(false);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        open();
}

void HyperlinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (!pressesFocused(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        open();
}

void HyperlinkLabel::open()
{
    // When an attempt fails and there is no fallback, the visited flag is cleared, so the caption
    // goes back to the normal colour.
    if (m_open && m_open(m_address))
        setVisited(true);
    else if (m_fallback)
        m_fallback(m_address, this, [this](bool opened) { setVisited(opened); });
    else
        setVisited(false);
}

void HyperlinkLabel::setVisited(bool visited)
{
    m_visited = visited;
    update();
}

void HyperlinkLabel::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

} // namespace quillo::platform
