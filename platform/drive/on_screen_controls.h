// The on-screen controls of the three mobile schemes, as one set of references that the car's
// PlayerControls and the scene's MobileControls canvas both hold: a component describes it
// among its own fields, so the scene files name each control at the component's top level.
// Depends on the engine core, UI buttons and the steering wheel.
#pragma once

#include "engine/ref.h"
#include "engine/ui/button.h"
#include "platform/drive/steering_wheel.h"

namespace drive {

struct OnScreenControls {
    // Touch buttons.
    engine::Ref<engine::ui::Button> gas_button;
    engine::Ref<engine::ui::Button> brake_button;
    engine::Ref<engine::ui::Button> left_button;
    engine::Ref<engine::ui::Button> right_button;
    engine::Ref<engine::ui::Button> handbrake_button;
    // Steering wheel.
    engine::Ref<SteeringWheel> wheel;
    engine::Ref<engine::ui::Button> wheel_gas_button;
    engine::Ref<engine::ui::Button> wheel_brake_button;
    // Tilt.
    engine::Ref<engine::ui::Button> tilt_gas_button;
    engine::Ref<engine::ui::Button> tilt_brake_button;

    template <class V>
    void describe(V& v) {
        v.field("gas_button", gas_button);
        v.field("brake_button", brake_button);
        v.field("left_button", left_button);
        v.field("right_button", right_button);
        v.field("handbrake_button", handbrake_button);
        v.field("wheel", wheel);
        v.field("wheel_gas_button", wheel_gas_button);
        v.field("wheel_brake_button", wheel_brake_button);
        v.field("tilt_gas_button", tilt_gas_button);
        v.field("tilt_brake_button", tilt_brake_button);
    }
};

}  // namespace drive
