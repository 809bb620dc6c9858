// The chosen car: the vehicle the level start places, the car screen's index from 0 into its
// vehicle records. The car screen sets it (its `CarSelection::currentCar`), so do the autoplay
// and the tests; it lasts for the process, as a fresh start shows the first vehicle again.
#pragma once

#include "engine/process_state.h"

namespace game {

inline int current_car = 0;

inline const engine::ProcessReset reset_current_car{[] { current_car = 0; }};

}  // namespace game
