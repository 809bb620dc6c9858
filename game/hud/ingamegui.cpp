/*
 * Pays a level's reward and stores the next level's keys, with mode 4's screen total as the cap.
 */
#include "game/hud/ingamegui.h"

#include "game/state/GameStarter.h"
#include "game/state/game_helpers.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"

void ingamegui::set_value() {
    credit_and_cap(keys::Parking_level, game::mode_row(4).level_screen_total);
}

void ingamegui::next_btn_pressed() {
    currentlevel = GameStarter::instance->level_no;
    go_to_next_level(true, [&] {
        // Tested before level_no is overwritten: playing 5 with 5 stored raises the count, playing
        // 3 does not.
        if (game::stored_int(keys::level_no) == currentlevel)
            game::store_int(keys::Parking_level_mode2,
                            game::stored_int(keys::Parking_level_mode2) + 1);
        game::store_int(keys::level_no, GameStarter::instance->level_no + 1);
    });
}
