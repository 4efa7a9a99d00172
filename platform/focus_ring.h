// Where the keyboard focus is, on the window's own controls: a thin rounded
// outline in white on a dark background and in the brand blue on a light
// one. It shows only while the focus came from the keyboard (Tab, Shift+Tab,
// a shortcut) and stays while the window loses and regains the activation;
// focus given by a click or by the program draws nothing new.
#pragma once

#include <QObject>

class QColor;
class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

namespace quillo::platform {

class FocusRing : public QObject
{
    Q_OBJECT

public:
    // Watches control's focus; control paints the ring with draw().
    explicit FocusRing(QWidget *control);

    bool isShown() const;
    // Draws the ring along the inside of rect when it shows.
    void draw(QPainter &painter, const QRect &rect, const QColor &background) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *const m_control;
    bool m_fromKeyboard = false;
};

// Enter, keypad Enter and Space press the control that has the focus; a
// key held down presses it once.
bool pressesFocused(const QKeyEvent *event);

} // namespace quillo::platform
