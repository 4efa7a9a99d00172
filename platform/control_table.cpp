/*
 * Makers for the controls a layout row describes. Each builds its widget, colours it from the
 * row's look and passes it through place() for name, geometry, font and accessible text. Text
 * labels share makeTextLabel for text, alignment and colour, and plain boxes and filled labels get
 * their background from setFill.
 */
#include "platform/control_table.h"

#include "platform/flat_colour_button.h"
#include "platform/gradient_label.h"
#include "platform/hyperlink_label.h"
#include "platform/image_button.h"
#include "platform/look.h"
#include "platform/plain_label.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace quillo::platform {

QString toQString(std::string_view utf8)
{
    // A string_view need not end in a nul, so its size is passed along.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

void setTextColour(QWidget *widget, const Rgb &colour)
{
    QPalette palette = widget->palette();
    // Disabled labels keep their colour: they are disabled only so presses
    // fall through them.
    palette.setColor(QPalette::All, QPalette::WindowText, colour.toColor());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour.toColor());
    widget->setPalette(palette);
}

void setFill(QWidget *widget, const Rgb &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour.toColor());
    widget->setPalette(palette);
    // Without this the widget does not paint its Window colour, and the parent shows through.
    widget->setAutoFillBackground(true);
}

QLabel *makeTextLabel(const ControlRow &row, QWidget *parent)
{
    auto *label = new PlainLabel(toQString(row.look.text), parent);
    label->setAlignment(row.look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // The text stays on one line inside the row's fixed size.
    label->setWordWrap(false);
    setTextColour(label, row.look.textColour);
    return label;
}

} // namespace

void place(QWidget *control, const ControlRow &row)
{
    control->setObjectName(toQString(row.name));
    // Fixed geometry in the parent's coordinates, taken straight from the row.
    control->setGeometry(row.left, row.top, row.width, row.height);
    // Without a font in the row, the control keeps the font it inherits.
    if (row.look.font)
        control->setFont(font(*row.look.font));
    if (row.look.text.empty()) {
        control->setAccessibleName(toQString(row.purpose));
    } else {
        control->setAccessibleName(toQString(row.look.text));
        // Example: text "OK" with purpose "Close the notice" is named OK and described by its
        // purpose; when text and purpose match, no description repeats the name.
        if (row.look.text != row.purpose)
            control->setAccessibleDescription(toQString(row.purpose));
    }
}

QWidget *makePictureBox(const ControlRow &row, QWidget *parent)
{
    auto *box = new QWidget(parent);
    setFill(box, row.look.fill);
    return placed(box, row);
}

QLabel *makeTransparentLabel(const ControlRow &row, QWidget *parent)
{
    QLabel *label = makeTextLabel(row, parent);
    // Disabled and transparent to the mouse so presses reach the control below; setTextColour has
    // already kept its disabled text in the row's colour.
    label->setEnabled(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return placed(label, row);
}

QLabel *makeLabel(const ControlRow &row, QWidget *parent)
{
    QLabel *label = makeTextLabel(row, parent);
    // Unlike the transparent label, this one hides what lies under it with the row's fill.
    setFill(label, row.look.fill);
    return placed(label, row);
}

GradientLabel *makeGradientLabel(const ControlRow &row, QWidget *parent)
{
    const Look &look = row.look;
    return placed(
        new GradientLabel(toQString(look.text), look.gradient, look.textColour.toColor(), parent),
        row);
}

ImageButton *makeImageButton(const ControlRow &row, QWidget *parent)
{
    const ImageSet &images = row.look.images;
    return placed(new ImageButton(loadImage(toQString(images.normal)),
                                  loadImage(toQString(images.hover)),
                                  loadImage(toQString(images.pressed)), parent),
                  row);
}

FlatColourButton *makeFlatColourButton(const ControlRow &row, QWidget *parent)
{
    const Look &look = row.look;
    return placed(new FlatColourButton(toQString(look.text), look.fill.toColor(),
                                       look.textColour.toColor(), parent),
                  row);
}

QPushButton *makePushButton(const ControlRow &row, QWidget *parent)
{
    auto *button = new QPushButton(toQString(row.look.text), parent);
    // Keeps the button from turning into a dialog's default button when it takes focus, so Enter
    // does not press it.
    button->setAutoDefault(false);
    return placed(button, row);
}

HyperlinkLabel *makeHyperlinkLabel(const ControlRow &row, OpenUrl openUrl,
                                   OpenUrlLater fallbackOpenUrl, QWidget *parent)
{
    return placed(new HyperlinkLabel(toQString(row.look.text), toQString(row.look.address),
                                     std::move(openUrl), std::move(fallbackOpenUrl), parent),
                  row);
}

} // namespace quillo::platform
