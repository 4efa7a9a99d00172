/*
 * Paints one of three icons picked by the pointer state, with the focus ring on top, and emits
 * clicked() on a left release inside the button or on a focused key press. setState repaints only
 * when the state changes. The first button built installs an accessibility factory that presents
 * each button as pressable; its press action emits the same clicked(). loadImage builds the icons,
 * pairing a file with its @2x twin.
 */
#include "platform/image_button.h"

#include "platform/focus_ring.h"

#include <QAccessibleWidget>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace quillo::platform {

namespace {

// Without its own interface the button would reach screen readers as a
// nameless-looking panel; this one is a button that can be pressed.
class AccessibleImageButton : public QAccessibleWidget
{
public:
    explicit AccessibleImageButton(QWidget *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            Q_EMIT static_cast<ImageButton *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *accessibleImageButton(const QString &className, QObject *object)
{
    // Qt asks the factory about every accessible object; it answers only for ImageButton widgets
    // and returns null for all others.
    if (className == QLatin1String(ImageButton::staticMetaObject.className())
        && object->isWidgetType())
        return new AccessibleImageButton(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ImageButton::ImageButton(const QIcon &normal, const QIcon &hover, const QIcon &pressed,
                         QWidget *parent)
    : QWidget(parent)
    , m_normal(normal)
    , m_hover(hover)
    , m_pressed(pressed)
    , m_focusRing(new FocusRing(this))
{
    // A function-local static runs the installation once per process, however many buttons are
    // built.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleImageButton);
        return true;
    }();
    Q_UNUSED(accessible);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
}

void ImageButton::paintEvent(QPaintEvent *)
{
    // At twice the density the @2x image lands pixel for pixel; scaling the
    // plain one up would blur the cross.
    QPainter painter(this);
    painter.drawPixmap(0, 0, imageFor(m_state).pixmap(size(), devicePixelRatioF()));
    m_focusRing->draw(painter, rect(), palette().color(QPalette::Window));
}

void ImageButton::enterEvent(QEnterEvent *event)
{
    // Entering with the left button already held shows the pressed image, as when a press slid off
    // and comes back on.
    setState(event->buttons() & Qt::LeftButton ? State::Pressed : State::Hover);
}

void ImageButton::leaveEvent(QEvent *)
{
    setState(State::Normal);
}

void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    // While the left button is held, moves keep arriving from outside the rect; there the state is
    // Normal, and back inside it is Pressed again.
    if (!rect().contains(event->position().toPoint()))
        setState(State::Normal);
    else
        setState(event->buttons() & Qt::LeftButton ? State::Pressed : State::Hover);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setState(State::Pressed);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Inside is read before the state resets; a release outside leaves the button Normal without a
    // click.
    const bool inside = rect().contains(event->position().toPoint());
    setState(State::Normal);
    if (inside)
        Q_EMIT clicked();
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    if (!pressesFocused(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        Q_EMIT clicked();
}

void ImageButton::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    update();
}

const QIcon &ImageButton::imageFor(State state) const
{
    switch (state) {
    case State::Hover:
        return m_hover.isNull() ? m_normal : m_hover;
    case State::Pressed:
        return m_pressed.isNull() ? m_normal : m_pressed;
    case State::Normal:
        break;
    }
    return m_normal;
}

QIcon loadImage(const QString &path)
{
    QIcon image;
    const QPixmap plain(path);
    if (plain.isNull())
        return image;
    image.addPixmap(plain);
    const QFileInfo file(path);
    // Qt reads the density from the "@2x" in the name.
    const QPixmap twice(file.path() + QLatin1Char('/') + file.completeBaseName()
                        + QStringLiteral("@2x.") + file.suffix());
    if (!twice.isNull())
        image.addPixmap(twice);
    return image;
}

} // namespace quillo::platform
