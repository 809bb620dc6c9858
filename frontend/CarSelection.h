// The car screen's class-wide choice: the index of the vehicle on show, which the level start
// places. The screen itself comes with the menus.
#pragma once

#include "engine/process_state.h"

class CarSelection {
public:
    static inline int currentCar = 0;

private:
    static inline const engine::ProcessReset reset_{[] { currentCar = 0; }};
};
