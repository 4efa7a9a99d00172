// Window layouts as data. A window's layout gives each control a row: its
// name, its place inside its parent and its look. The window makes each
// control with the maker of its kind below and keeps it in a typed member;
// the order it makes them in is the stacking order (a later control lies
// above an earlier one with the same parent).
#pragma once

#include "platform/colours.h"
#include "platform/look.h"
#include "platform/url_opener.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <span>
#include <string_view>

class QLabel;
class QPushButton;

namespace quillo::platform {

class FlatColourButton;
class GradientLabel;
class HyperlinkLabel;
class ImageButton;

struct ImageSet {
    std::string_view normal = {};  // resource path
    std::string_view hover = {};   // empty: the normal image
    std::string_view pressed = {}; // empty: the normal image
};

struct Look {
    std::string_view text = {};
    Rgb fill = {255, 255, 255};
    Rgb textColour = {0, 0, 0};
    std::optional<Font> font = {}; // none: the default, Font::Text
    ImageSet images = {};
    std::string_view tooltip = {};
    std::string_view address = {};      // hyperlink label
    std::span<const Rgb> gradient = {}; // gradient label: evenly spaced stops
    bool centred = false;               // text centred; otherwise left and vertically centred
};

struct ControlRow {
    std::string_view name;    // the layout's name, the control's object name
    std::string_view purpose; // what the control is for (see place())
    int left;
    int top;
    int width;
    int height;
    Look look = {};
};

// Gives a control its row's name, place and font. A screen reader calls a
// control by the text it shows and tells what it is for after it, as its
// description; a control without a text it calls by what it is for.
void place(QWidget *control, const ControlRow &row);

template <typename Control>
Control *placed(Control *control, const ControlRow &row)
{
    place(control, row);
    return control;
}

// One maker per kind of control; each returns the control placed.
// A solid fill; a drag surface in windows that move.
QWidget *makePictureBox(const ControlRow &row, QWidget *parent);
// Text on whatever lies below it; presses fall through.
QLabel *makeTransparentLabel(const ControlRow &row, QWidget *parent);
// Text on its own background.
QLabel *makeLabel(const ControlRow &row, QWidget *parent);
// Text on a horizontal gradient.
GradientLabel *makeGradientLabel(const ControlRow &row, QWidget *parent);
ImageButton *makeImageButton(const ControlRow &row, QWidget *parent);
FlatColourButton *makeFlatColourButton(const ControlRow &row, QWidget *parent);
QPushButton *makePushButton(const ControlRow &row, QWidget *parent);
// fallbackOpenUrl is tried when openUrl fails; it answers later.
HyperlinkLabel *makeHyperlinkLabel(const ControlRow &row, OpenUrl openUrl,
                                   OpenUrlLater fallbackOpenUrl, QWidget *parent);

QString toQString(std::string_view utf8);

} // namespace quillo::platform
