// The program's colours as RGB triples: the brand blue of the title bars,
// buttons and links, the light blue of the divider and the notice's header,
// and white. No widgets here, so the artwork tool and the benchmark's bare
// window paint with the same values as the program.
#pragma once

#include <QColor>

namespace quillo::platform {

struct Rgb {
    int red;
    int green;
    int blue;
    QColor toColor() const { return QColor(red, green, blue); }
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb kBrandBlue{3, 155, 229};
inline constexpr Rgb kLightBlue{62, 191, 253};
inline constexpr Rgb kWhite{255, 255, 255};

} // namespace quillo::platform
