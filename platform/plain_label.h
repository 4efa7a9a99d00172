// The label every window of the program shows text in. Its text is shown as
// written: Qt guesses rich text in a plain QLabel, and rich text loads what
// an <img> names, so a label that shows a user's, a file's or the network's
// text must never guess. A label that shows rich text is the rare exception
// and says so where it is made.
#pragma once

#include <QLabel>

namespace quillo::platform {

class PlainLabel : public QLabel
{
public:
    explicit PlainLabel(QWidget *parent = nullptr);
    PlainLabel(const QString &text, QWidget *parent);
};

} // namespace quillo::platform
