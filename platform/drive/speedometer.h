// The driving HUD's speedometer: the player's car's speed in whole km/h, its gear (D forward, R
// reverse, N standing with no pedal) and an optional dial, written into UI texts and a filled
// image. Depends on the engine core, UI texts and images, PlayerControls and CarController.
#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace drive {

class CarController;

// The texts change only when what they show does, and a speed is a whole number, so a text's
// texture is made once per value shown and a steady frame makes none.
class Speedometer : public engine::Component {
public:
    // Below this (km/h either way) the car counts as standing and the pedals pick the gear.
    static constexpr float kStanding = 0.5f;
    static constexpr engine::Color kForwardColor{0.40f, 0.73f, 0.42f, 1};
    static constexpr engine::Color kReverseColor{1.00f, 0.60f, 0.00f, 1};
    static constexpr engine::Color kNeutralColor{0.69f, 0.75f, 0.77f, 1};

    engine::Ref<CarController> car;  // unset: the car the player's controls drive
    engine::Ref<engine::ui::Text> speed_text;
    engine::Ref<engine::ui::Text> gear_text;
    // Filled to the share of the car's top speed (either way).
    engine::Ref<engine::ui::Image> dial;

    template <class V>
    void describe(V& v) {
        v.field("car", car);
        v.field("speed_text", speed_text);
        v.field("gear_text", gear_text);
        v.field("dial", dial);
    }

    // 'D', 'R' or 'N' for a car going at `speed_kmh` (negative backwards) with these pedals.
    static char gear(float speed_kmh, float throttle, float brake);

    void on_enable() override;
    void on_frame() override;

private:
    CarController* driven();

    long shown_speed_ = -1;
    char shown_gear_ = 0;
};

}  // namespace drive
