// Steps the route components share: passengers' animation flags and movers, the HUD's first
// on-screen control in the modes that hide it, and the vehicle's boarding spots.
#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/ref.h"

class LevelHandle;
class passangerMovement;

namespace routes {

// Sets an animator bool on every passenger of the layout that has an animator.
void set_passengers_flag(LevelHandle& layout, std::string_view flag, bool value);
// The mover on a passenger, or nullptr.
passangerMovement* mover_of(const engine::Ref<engine::Object>& passenger);
// Hides or shows element 0 of the controls of the HUD the mode's row names for route points;
// other modes have none to switch.
void set_first_control_shown(int mode, bool shown);
// The spot passenger `i` (0, 1, 2) boards at: the vehicle's child "Target", "Target (1)" or
// "Target (2)".
engine::Object* boarding_spot(engine::Object& vehicle, int i);

}  // namespace routes
