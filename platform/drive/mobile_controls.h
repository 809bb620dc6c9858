// On an on-screen controls canvas: shows the control group of the current mobile scheme and
// hides the other two, on enable and whenever the scheme changes. Depends on the engine core
// and the control scheme setting.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "platform/drive/control_settings.h"

namespace drive {

class MobileControls : public engine::Component {
public:
    engine::Ref<engine::Object> touch_buttons;
    engine::Ref<engine::Object> steering_wheel;
    engine::Ref<engine::Object> tilt;

    template <class V>
    void describe(V& v) {
        v.field("touch_buttons", touch_buttons);
        v.field("steering_wheel", steering_wheel);
        v.field("tilt", tilt);
    }

    // Activates the scheme's group and deactivates the others; unset groups are skipped.
    void show(ControlScheme scheme);

    void on_enable() override;
    void on_disable() override;

private:
    engine::Signal<ControlScheme>::Id listener_ = 0;
};

}  // namespace drive
