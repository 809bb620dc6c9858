// The vehicle package's settings: which mobile control scheme is in use, with a signal so
// on-screen controls can follow it. Package-wide; a process reset restores the defaults.
// Depends on the engine core.
#pragma once

#include "engine/signal.h"
#include "platform/drive/control_scheme.h"

namespace drive {

class Settings {
public:
    static constexpr ControlScheme kDefaultScheme = ControlScheme::TouchButtons;

    ControlScheme mobile_controller() const { return scheme_; }
    // Raises `mobile_controller_changed` when the scheme is a different one.
    void set_mobile_controller(ControlScheme scheme);
    engine::Signal<ControlScheme>& mobile_controller_changed() { return changed_; }

    // The first-launch state: the default scheme and no listeners.
    void reset();

private:
    ControlScheme scheme_ = kDefaultScheme;
    engine::Signal<ControlScheme> changed_;
};

Settings& settings();

}  // namespace drive
