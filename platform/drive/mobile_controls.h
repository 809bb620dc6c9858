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
#include "platform/drive/control_settings.h"
#include "platform/drive/on_screen_controls.h"

namespace drive {

class MobileControls : public engine::Component {
public:
    engine::Ref<engine::Object> touch_buttons;
    engine::Ref<engine::Object> steering_wheel;
    engine::Ref<engine::Object> tilt;
    // The controls in the groups, for a car's PlayerControls to take those it lacks.
    OnScreenControls controls;

    template <class V>
    void describe(V& v) {
        v.field("touch_buttons", touch_buttons);
        v.field("steering_wheel", steering_wheel);
        v.field("tilt", tilt);
        controls.describe(v);
    }

    // Activates the scheme's group and deactivates the others; unset groups are skipped.
    void show(ControlScheme scheme);

    void on_enable() override;
    void on_disable() override;

private:
    engine::Signal<ControlScheme>::Id listener_ = 0;
};

}  // namespace drive
