/*
 * Ends a won level: time is frozen and the timer stopped before the HUD works out the score.
 * on_start must have found the HUD first, because the score step calls through gui_script.
 */
#include "game/state/GameManger.h"

#include "game/hud/ingamegui.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"

void GameManger::reset_statics() {
    is_success = false;
    is_fail = false;
    gui_script = nullptr;
    gamestatus = false;
    gun_no = 1;
    is_font = false;
    is_back = false;
}

void GameManger::on_start() {
    if (engine::Object* hud = game::find_tagged("ingamegui"))
        if (auto* gui = hud->get_component<ingamegui>()) gui_script = gui;
}

void GameManger::win() {
    game::set_time_scale(0);
    Timer::stop_for_win();
    is_success = true;
    gamestatus = true;
    poin_calculate();
}

// When win calls this, gamestatus stays true until Calculate_score returns.
void GameManger::poin_calculate() {
    gui_script->Calculate_score();
    gamestatus = false;
}
