// The vehicle package's mobile control schemes: how a player on a touch screen steers. The
// setting of which one is in use is in control_settings.h. Depends on the engine core.
#pragma once

#include "engine/enum_names.h"

namespace drive {

enum class ControlScheme { TouchButtons, SteeringWheel, Tilt };
QD_ENUM_NAMES(ControlScheme, "TouchButtons", "SteeringWheel", "Tilt")

}  // namespace drive
