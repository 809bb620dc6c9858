// The plates quarry-media draws for the UI to tint (button, card) and the border of each that
// keeps its size when a Rect stretches the plate: the rounded corners, the shadow and the gloss.
// The menu and level authors give these borders to the images that show the plates. The round
// plate has none: it is shown in square Rects of any size and must stay a disc.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace media_plates {

// Left, bottom, right, top, in picture pixels (as an Image's "border").
using Border = std::array<int, 4>;

// button: 256×96, corners of radius 30, a 4 px shadow below and a gloss band at the top.
inline constexpr int kButtonRadius = 30;
inline constexpr Border kButtonBorder{32, 44, 32, 44};
// card: 256×256, corners of radius 36.
inline constexpr int kCardRadius = 36;
inline constexpr Border kCardBorder{40, 40, 40, 40};

inline std::optional<Border> border_of(std::string_view picture) {
    if (picture == "button") return kButtonBorder;
    if (picture == "card") return kCardBorder;
    return std::nullopt;
}

}  // namespace media_plates
