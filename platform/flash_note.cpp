/*
 * A tooltip-coloured label that a single-shot timer hides again; each flash sets the text, size
 * and place anew and restarts the timer.
 */
#include "platform/flash_note.h"

#include <QTimer>
#include <QToolTip>

namespace quillo::platform {

FlashNote::FlashNote(QWidget *parent)
    : PlainLabel(parent)
    , m_timer(new QTimer(this))
{
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void FlashNote::flash(const QString &text, QPoint topRight, std::chrono::milliseconds shown)
{
    setText(text);
    adjustSize();
    // The +1 puts the note's last column at topRight.x(): a 50-pixel note at x 200 spans 151 to
    // 200.
    move(topRight.x() - width() + 1, topRight.y());
    raise();
    show();
    m_timer->start(shown);
}

} // namespace quillo::platform
