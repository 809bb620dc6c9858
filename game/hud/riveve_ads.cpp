#include "game/hud/riveve_ads.h"

#include "engine/log.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/stored_keys.h"

namespace {
// A revived level whose time had run out gets this much to play with.
constexpr float kRevivedTime = 30.0f;
}  // namespace

void riveve_ads::on_start() {
    game::set_shown(ingame_panel, false);
    game::set_shown(fail_panel, false);
}

void riveve_ads::revive_again() {
    game::set_time_scale(1);
    game::set_shown(ingame_panel, true);
    game::set_shown(fail_panel, false);
    object().set_active(false);
    // The failure step hid the vehicle and its sound; a revived level needs both back.
    if (engine::Object* music = GameStarter::vehicle_music()) music->set_active(true);
    if (engine::Object* vehicle = game::find_tagged_including_hidden("Player"))
        vehicle->set_active(true);
    if (Timer* timer = Timer::instance.get(); timer && timer->StartTime <= 0)
        timer->StartTime = kRevivedTime;
}

void show_value::on_enable() {
    instance = this;
    calculate_values();
}

void show_value::calculate_values() {
    switch (em_value) {
        case Values::Coins:
            text_value->text = std::to_string(game::stored_int(keys::coins));
            break;
        case Values::Airstrike:
            text_value->text = std::to_string(game::stored_int(keys::airstrike));
            break;
        default:
            engine::log().write(game::log_items::revive_without_ad, "nothing");
            break;
    }
}

void show_value::reward_complete() {
    text_value->text = std::to_string(game::stored_int(keys::coins));
}
