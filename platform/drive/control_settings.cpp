#include "platform/drive/control_settings.h"

#include "engine/process_state.h"

namespace drive {

namespace {
const engine::ProcessReset reset_settings{[] { settings().reset(); }};
}  // namespace

void Settings::set_mobile_controller(ControlScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    changed_.emit(scheme);
}

void Settings::reset() {
    scheme_ = kDefaultScheme;
    // Ids are never reused after a clear, so a late disconnect cannot hit a new listener.
    changed_.clear();
}

Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace drive
