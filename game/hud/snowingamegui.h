// The level HUD of the snow mode (mode 3): its unlock count is "snowunlock_level", its events
// are "M3_LevelWin" and "M3_LevelFailed", and home goes through the loading panel's own target.
#pragma once

#include "game/hud/LevelHud.h"

class snowingamegui : public PublishedHud<snowingamegui> {
public:
    // Whether it offers the immediate home, the parking restart and the parking next level.
    // The kind the mode table names it by.
    static constexpr game::HudKind kHudKind = game::HudKind::snowingamegui;
    static constexpr bool kParkingHandlers = false;

    void paused_btn_pressed() override;
    void resume_btn_pressed() override;
    void home_btn_pressed() override;
    void next_btn_pressed() override;
    void set_value() override;

protected:
    void report(Moment moment) override;
};
