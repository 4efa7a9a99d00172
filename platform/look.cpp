#include "platform/look.h"

#include <QApplication>
#include <QStyleFactory>

namespace quillo::platform {

namespace {

// The faces the setup script and the package install. Each is named itself,
// never found by listing the installed ones (under a Chinese locale Qt lists
// them by their Chinese names) and never through a list of alternatives:
// Qt asks fontconfig for a sorted list of fallbacks (some 3 million
// instructions) for every font that names more than one face.
const QString kHeiFace = QStringLiteral("WenQuanYi Micro Hei");
const QString kSongFace = QStringLiteral("AR PL UMing CN");
// UMing's own ASCII has a "$" that reads as "S" at 12 pixels and an
// underscore below its line; DejaVu Sans Mono's has neither fault and no Han,
// so the Song face still draws every Chinese character.
const QString kCodeLatinFace = QStringLiteral("DejaVu Sans Mono");

constexpr int kGuiPixelSize = 12;

QStringList facesFor(const QString &family)
{
    if (family == kYaHei)
        return {kHeiFace};
    if (family == kSimSun || family == kSimSunLatin)
        return {kSongFace};
    return {family};
}

QFont fontOfFaces(const QStringList &faces, int pixelSize)
{
    // A name that only stands in for a face would cost Qt that sort too, at
    // its first use, and let fontconfig choose by language.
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

// The one font that names two faces: Han has to come from the Song face in
// every locale, so its fallback sort is paid.
QFont codeFont()
{
    return fontOfFaces({kCodeLatinFace, kSongFace}, kGuiPixelSize);
}

void prepareLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(guiFont());
}

} // namespace quillo::platform
