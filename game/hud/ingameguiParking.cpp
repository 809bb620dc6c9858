#include "game/hud/ingameguiParking.h"

#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void ingameguiParking::report(Moment moment) {
    const char* key = mode == 1 ? keys::level_no : mode == 4 ? keys::parking_level : nullptr;
    if (!key) return;
    switch (moment) {
        case Moment::Start:
            send("M1_LevelStart", key);
            break;
        case Moment::Win:
            send("M1_LevelWin", key);
            break;
        case Moment::Fail:
            send("M1_LevelFailed", key);
            break;
    }
}

void ingameguiParking::paused_btn_pressed() {
    LevelHud::paused_btn_pressed();
    set_vehicle_audio_shown(false);
}

void ingameguiParking::resume_btn_pressed() {
    LevelHud::resume_btn_pressed();
    set_vehicle_audio_shown(true);
}

void ingameguiParking::set_value() {
    if (const int* reward =
            game::element(LevelReward, GameStarter::instance->level_no, "LevelReward"))
        game::store_int(keys::coins, game::stored_int(keys::coins) + *reward);
    level_no = game::stored_int(keys::unlock_level);
    if (level_no > GameManager1::level_no) return;
    if (level_no >= 26) game::store_int(keys::unlock_level, 26);
}

void ingameguiParking::next_btn_pressed() {
    currentlevel = GameStarter::instance->level_no;
    request_interstitial();
    aim_loader_by_mode(true);
    set_value();
    off_all_panels();
    click();
    game::store_int(keys::unlock_level, level_no + 1);
    game::store_int(keys::level_no, GameStarter::instance->level_no + 1);
    GameStarter::instance->initial_level();
    game::set_shown(loading_panel, true);
}

void ingameguiParking::next_park_level() {
    request_interstitial();
    aim_loader_by_mode(true);
    set_value();
    off_all_panels();
    click();
    game::store_int(keys::Parking_level, game::stored_int(keys::Parking_level) + 1);
    game::store_int(keys::parking_level, GameStarter::instance->level_no + 1);
    GameStarter::instance->initial_level();
    game::set_shown(loading_panel, true);
}
