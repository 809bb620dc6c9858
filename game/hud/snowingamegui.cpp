#include "game/hud/snowingamegui.h"

#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void snowingamegui::report(Moment moment) {
    // The snow mode reports no level start.
    if (mode != 3) return;
    if (moment == Moment::Win) send("M3_LevelWin", keys::snow_level);
    if (moment == Moment::Fail) send("M3_LevelFailed", keys::snow_level);
}

void snowingamegui::paused_btn_pressed() {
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
    if (const int* reward =
            game::element(LevelReward, GameStarter::instance->level_no, "LevelReward"))
        game::store_int(keys::coins, game::stored_int(keys::coins) + *reward);
    level_no = game::stored_int(keys::snowunlock_level);
    if (level_no > GameManager1::level_no) return;
    if (level_no >= 26) game::store_int(keys::snowunlock_level, 26);
}

void snowingamegui::next_btn_pressed() {
    request_interstitial();
    aim_loader_by_mode(false);
    set_value();
    off_all_panels();
    click();
    // The next level is the one after the highest unlocked, whichever was just played.
    game::store_int(keys::snowunlock_level, level_no + 1);
    game::store_int(keys::snow_level, level_no + 1);
    GameStarter::instance->initial_level();
    game::set_shown(loading_panel, true);
}
