#include "platform/look.h"

#include <QApplication>
#include <QStyleFactory>

namespace quillo::platform {

namespace {

// In order of preference; the setup script and the package install the first
// of each. The faces are named, never found by listing the installed ones:
// under a Chinese locale Qt lists them by their Chinese names.
const QStringList kHeiFaces{QStringLiteral("WenQuanYi Micro Hei"),
                            QStringLiteral("WenQuanYi Zen Hei"),
                            QStringLiteral("Noto Sans CJK SC")};
const QStringList kSongFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
// UMing's own ASCII has a "$" that reads as "S" at 12 pixels and an
// underscore below its line; DejaVu Sans Mono's has neither fault and no Han,
// so the Song face still draws every Chinese character.
const QString kCodeLatinFace = QStringLiteral("DejaVu Sans Mono");

constexpr int kGuiPixelSize = 12;

QStringList facesFor(const QString &family)
{
    if (family == kYaHei)
        return kHeiFaces;
    if (family == kSimSun || family == kSimSunLatin)
        return kSongFaces;
    return {family};
}

QFont fontOfFaces(const QStringList &faces, int pixelSize)
{
    // Every face by its own name, in a fixed order: fontconfig's choice by
    // language never enters, and none of them costs Qt a sort of every
    // installed font for fallbacks, as a name that only stands in for a face
    // does at its first use (some 3 ms a name, before the window can show).
    QFont font;
    font.setFamilies(faces);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    return font;
}

} // namespace

QFont fontOf(const QString &family, int pixelSize)
{
    return fontOfFaces(facesFor(family), pixelSize);
}

QFont guiFont()
{
    return fontOf(kSimSun, kGuiPixelSize);
}

QFont codeFont()
{
    return fontOfFaces(QStringList{kCodeLatinFace} + kSongFaces, kGuiPixelSize);
}

void prepareLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(guiFont());
}

} // namespace quillo::platform
