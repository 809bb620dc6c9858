#include "game/hud/snowingamegui.h"

#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/game_helpers.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"

void snowingamegui::report(Moment moment) {
    // The snow mode reports no level start.
    if (moment != Moment::Start) report_as("M3_", moment);
}

void snowingamegui::paused_btn_pressed() {
    if (pause_refused()) return;
    LevelHud::paused_btn_pressed();
    set_vehicle_audio_shown(false);
}

void snowingamegui::resume_btn_pressed() {
    click();
    GameManager1::is_sound_playing = true;
    set_vehicle_audio_shown(true);
    game::set_time_scale(1);
    game::set_shown(ingame_panel, true);
    game::set_shown(pause_panel, false);
}

void snowingamegui::home_btn_pressed() {
    // No immediate load: the loading panel's loader goes to its own target.
    off_all_panels();
    click();
    game::set_shown(loading_panel, true);
}

void snowingamegui::set_value() {
    credit_and_cap(keys::snowunlock_level, game::mode_row(3).level_screen_total);
}

void snowingamegui::next_btn_pressed() {
    // The next level is the one after the highest unlocked, whichever was just played.
    go_to_next_level(false, [&] {
        game::store_int(keys::snowunlock_level, level_no + 1);
        game::store_int(keys::snow_level, level_no + 1);
    });
}
