// A line or block of text drawn in its object's Rect. Depends on the component core.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/enum_names.h"

namespace engine::ui {

// Where the text sits in its Rect.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
QD_ENUM_NAMES(TextAlignment, "TopLeft", "Top", "TopRight", "Left", "Centre", "Right", "BottomLeft",
              "Bottom", "BottomRight")

class Text : public Component {
public:
    std::string text;
    // In canvas units.
    unsigned font_size = 32;
    Color color;
    TextAlignment alignment = TextAlignment::Centre;

    template <class V>
    void describe(V& v) {
        v.field("text", text);
        v.field("font_size", font_size);
        v.field("color", color);
        v.field("alignment", alignment);
    }
};

}  // namespace engine::ui
