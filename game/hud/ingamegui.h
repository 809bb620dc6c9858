// The level HUD of the second parking mode (mode 1) and the parking mode (mode 4). It sits on
// the object tagged "ingamegui".
#pragma once

#include "game/hud/LevelHud.h"

class ingamegui : public PublishedHud<ingamegui> {
public:
    // Whether it offers the immediate home, the parking restart and the parking next level.
    // The kind the mode table names it by.
    static constexpr game::HudKind kHudKind = game::HudKind::ingamegui;
    static constexpr bool kParkingHandlers = true;

    void next_btn_pressed() override;
    void set_value() override;
};
