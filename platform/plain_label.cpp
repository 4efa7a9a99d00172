#include "platform/plain_label.h"

namespace quillo::platform {

PlainLabel::PlainLabel(QWidget *parent)
    : PlainLabel(QString(), parent)
{
}

PlainLabel::PlainLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // Before the text, so that it is never read as rich text even once.
    setTextFormat(Qt::PlainText);
    setText(text);
}

} // namespace quillo::platform
