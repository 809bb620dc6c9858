// A picture or a flat colour filling its object's Rect; a Filled image shows only the part
// given by its fill amount (gauges, timers); a simple picture with a border is drawn in nine
// slices, so its corners keep their size however the Rect is stretched. Depends on the
// component core.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/enum_names.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
QD_ENUM_NAMES(ImageType, "Simple", "Filled")

// How a Filled image shows its fill amount: a bar growing across or up the Rect, or a sweep
// round its centre starting at the top (a clock hand).
enum class FillMethod { Horizontal, Vertical, Radial };
QD_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial")

// Where the fill starts. Horizontal: Start is the left edge, End the right. Vertical: Start is
// the bottom, End the top. Radial: Start sweeps clockwise, End counter-clockwise.
enum class FillOrigin { Start, End };
QD_ENUM_NAMES(FillOrigin, "Start", "End")

class Image : public Component {
public:
    Color color;
    // An asset name; empty draws the flat colour.
    std::string picture;
    ImageType type = ImageType::Simple;
    // Read only for Filled images.
    FillMethod fill_method = FillMethod::Horizontal;
    FillOrigin fill_origin = FillOrigin::Start;
    // A tap on it goes no further: the shade of a screen shown over another keeps the buttons
    // under it out of reach.
    bool blocks_taps = false;
    // Left, bottom, right and top bands of the picture, in its pixels, that keep their size
    // (one picture pixel to one canvas unit) while the middle stretches; all 0 stretches the
    // whole picture. Read only for Simple images with a picture. Bands wider than the Rect
    // shrink together to fit it.
    glm::vec4 border{0};

    template <class V>
    void describe(V& v) {
        v.field("color", color);
        v.field("picture", picture);
        v.field("type", type);
        v.field("fill_amount", fill_amount_, [this](float f) { set_fill_amount(f); });
        v.field("fill_method", fill_method);
        v.field("fill_origin", fill_origin);
        v.field("blocks_taps", blocks_taps);
        v.field("border", border);
        v.check("border", [this] {
            return border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0
                       ? std::string()
                       : std::string("four widths of 0 or more picture pixels");
        });
    }

    // Lit: drawn brighter, as a control something other than a finger works (the keyboard
    // driving an on-screen pedal). Set at run time, never authored.
    bool lit() const { return lit_; }
    void set_lit(bool lit) { lit_ = lit; }

    // Always within 0..1.
    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1 (NaN reads 0).
    void set_fill_amount(float amount) { fill_amount_ = clamp_fill(amount); }

private:
    static float clamp_fill(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

    float fill_amount_ = 1;
    bool lit_ = false;
};

}  // namespace engine::ui
