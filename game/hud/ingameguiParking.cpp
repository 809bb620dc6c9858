/*
 * Adds vehicle silencing to pause and resume and keeps its own unlock count, using mode 1's screen
 * total as cap.
 */
#include "game/hud/ingameguiParking.h"

#include "game/state/GameStarter.h"
#include "game/state/game_helpers.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"

void ingameguiParking::paused_btn_pressed() {
    // The base returns nothing when it refuses, so without this check the vehicle would fall
    // silent with no pause.
    if (pause_refused()) return;
    LevelHud::paused_btn_pressed();
    set_vehicle_audio_shown(false);
}

void ingameguiParking::resume_btn_pressed() {
    LevelHud::resume_btn_pressed();
    set_vehicle_audio_shown(true);
}

void ingameguiParking::set_value() {
    // `level_selection`, the other level screen of mode 1, has the same total.
    credit_and_cap(keys::unlock_level, game::mode_row(1).level_screen_total);
}

void ingameguiParking::next_btn_pressed() {
    currentlevel = GameStarter::instance->level_no;
    go_to_next_level(true, [&] {
        // level_no is what set_value just read: 6 stores 7.
        game::store_int(keys::unlock_level, level_no + 1);
        game::store_int(keys::level_no, GameStarter::instance->level_no + 1);
    });
}
