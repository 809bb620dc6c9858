// A second level HUD for modes 1 and 4 with its own `instance`: its unlock count is
// "unlock_level", and pausing also silences the vehicle.
#pragma once

#include "game/hud/LevelHud.h"

class ingameguiParking : public PublishedHud<ingameguiParking> {
public:
    // Whether it offers the immediate home, the parking restart and the parking next level.
    // The kind the mode table names it by.
    static constexpr game::HudKind kHudKind = game::HudKind::ingameguiParking;
    static constexpr bool kParkingHandlers = true;

    void paused_btn_pressed() override;
    void resume_btn_pressed() override;
    void next_btn_pressed() override;
    void set_value() override;
};
