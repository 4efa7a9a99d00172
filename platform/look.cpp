#include "platform/look.h"

#include "platform/font_faces.h"

#include <QApplication>
#include <QStyleFactory>

namespace quillo::platform {

namespace {

QString face(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Each face is named itself, never found by listing the installed ones
// (under a Chinese locale Qt lists them by their Chinese names) and never
// through a list of alternatives: Qt asks fontconfig for a sorted list of
// fallbacks (some 3 million instructions) for every font that names more than
// one face, and a name that only stands in for a face would cost that sort
// too, at its first use, and let fontconfig choose by language.
QFont fontOfFaces(const QStringList &faces, int pixelSize)
{
    QFont font;
    font.setFamilies(faces);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    return font;
}

constexpr int kTextPixelSize = 12;
constexpr int kTitlePixelSize = 14;

} // namespace

QFont font(Font role)
{
    switch (role) {
    case Font::Title:
        return fontOfFaces({face(faces::kHei)}, kTitlePixelSize);
    case Font::Caption:
        return fontOfFaces({face(faces::kHei)}, kTextPixelSize);
    case Font::Code: {
        // The one font that names two faces: Han has to come from the Song
        // face in every locale, so its fallback sort is paid. UMing's own
        // ASCII has a "$" that reads as "S" at 12 pixels and an underscore
        // below its line; DejaVu Sans Mono's has neither fault and no Han.
        QFont code = fontOfFaces({face(faces::kCodeLatin), face(faces::kSong)}, kTextPixelSize);
        // With the desktop's light hinting UMing's hairlines fall between
        // pixels and come out grey beside the ASCII; its own full hinting
        // puts them on whole pixels, as dark as the ASCII's strokes.
        code.setHintingPreference(QFont::PreferFullHinting);
        return code;
    }
    case Font::Text:
        break;
    }
    return fontOfFaces({face(faces::kSong)}, kTextPixelSize);
}

QStringList listedFaces()
{
    QStringList names;
    for (std::string_view name : faces::kAll)
        names << face(name);
    return names;
}

void prepareLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(font(Font::Text));
}

} // namespace quillo::platform
