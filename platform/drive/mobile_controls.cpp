/*
 * Keeps the visible control group in step with the chosen scheme: enabling subscribes to the
 * scheme signal and applies the current scheme, and disabling unsubscribes.
 */
#include "platform/drive/mobile_controls.h"

#include "engine/world.h"

namespace drive {

void MobileControls::show(ControlScheme scheme) {
    const std::pair<engine::Object*, ControlScheme> groups[] = {
        {touch_buttons.get(), ControlScheme::TouchButtons},
        {steering_wheel.get(), ControlScheme::SteeringWheel},
        {tilt.get(), ControlScheme::Tilt},
    };
    // Hidden first, so the shown group's hooks never see two groups up at once.
    for (auto [group, own] : groups)
        if (group && own != scheme) group->set_active(false);
    for (auto [group, own] : groups)
        if (group && own == scheme) group->set_active(true);
}

void MobileControls::on_enable() {
    listener_ = settings().mobile_controller_changed().connect([this](ControlScheme scheme) {
        world().guarded(*this, "mobile controller change", [&] { show(scheme); });
    });
    // The signal is raised only on a change, so the scheme already in use has to be applied by
    // hand.
    show(settings().mobile_controller());
}

void MobileControls::on_disable() {
    // The listener captures `this`, so it must not stay connected past the component's enabled
    // time.
    settings().mobile_controller_changed().disconnect(listener_);
    listener_ = 0;
}

}  // namespace drive
