// The program's look on Linux: the fonts each kind of text is drawn in, the
// classic style that draws group boxes with the caption in the frame line,
// and the default GUI font all controls start from.
#pragma once

#include <QFont>
#include <QStringList>

namespace quillo::platform {

// What a text is for. Each role stands for one or two of the faces listed in
// platform/fonts.txt, at one size.
enum class Font {
    Text,    // every control's default: the Song face at 12 pixels (9 points)
    Title,   // the main window's title: the Hei face at 14 pixels
    Caption, // the panel's small captions and the notice's header: the Hei face, 12
    Code,    // code: ASCII in a clear fixed-width face, Han in the Song face
};

QFont font(Font role);

// The code box's font, for whatever else shows code beside it.
inline QFont codeFont()
{
    return font(Font::Code);
}

// Every face of platform/fonts.txt: the package installs these and no other.
QStringList listedFaces();

// Call once, after the application object exists and before any widget.
void prepareLook();

} // namespace quillo::platform
