// On an on-screen controls canvas: shows the control group of the current mobile scheme and
// hides the other two, on enable and whenever the scheme changes, and holds the canvas's
// controls for a car placed later (a car copied from a template cannot refer to the scene's
// buttons; its PlayerControls takes those it lacks from here). Depends on the engine core, UI
// buttons, the steering wheel and the control scheme setting.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "platform/drive/control_settings.h"
#include "platform/drive/steering_wheel.h"

namespace drive {

class MobileControls : public engine::Component {
public:
    engine::Ref<engine::Object> touch_buttons;
    engine::Ref<engine::Object> steering_wheel;
    engine::Ref<engine::Object> tilt;
    // The controls in the groups, by the names PlayerControls gives them.
    engine::Ref<engine::ui::Button> gas_button;
    engine::Ref<engine::ui::Button> brake_button;
    engine::Ref<engine::ui::Button> left_button;
    engine::Ref<engine::ui::Button> right_button;
    engine::Ref<engine::ui::Button> handbrake_button;
    engine::Ref<SteeringWheel> wheel;
    engine::Ref<engine::ui::Button> wheel_gas_button;
    engine::Ref<engine::ui::Button> wheel_brake_button;
    engine::Ref<engine::ui::Button> tilt_gas_button;
    engine::Ref<engine::ui::Button> tilt_brake_button;

    template <class V>
    void describe(V& v) {
        v.field("touch_buttons", touch_buttons);
        v.field("steering_wheel", steering_wheel);
        v.field("tilt", tilt);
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

    // Activates the scheme's group and deactivates the others; unset groups are skipped.
    void show(ControlScheme scheme);

    void on_enable() override;
    void on_disable() override;

private:
    engine::Signal<ControlScheme>::Id listener_ = 0;
};

}  // namespace drive
