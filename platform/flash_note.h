// A short note in the tooltip's colours that shows over a widget for a
// moment and then goes by itself: news such as "copied" that asks for no
// answer. It lets the mouse through and takes no focus.
#pragma once

#include "platform/plain_label.h"

#include <chrono>

class QTimer;

namespace quillo::platform {

class FlashNote : public PlainLabel
{
    Q_OBJECT

public:
    explicit FlashNote(QWidget *parent);

    // Shows text with the note's top-right corner at topRight, in the
    // parent's coordinates, for `shown`; a new call starts the time again.
    void flash(const QString &text, QPoint topRight, std::chrono::milliseconds shown);

private:
    QTimer *const m_timer;
};

} // namespace quillo::platform
