#include "game/hud/RaceModeUI.h"

#include "engine/scene_data_check.h"
#include "engine/world.h"
#include "game/state/GameManager1.h"
#include "game/state/Loading.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"
#include "platform/drive/car_controller.h"

using game::set_shown;

void RaceModeUI::check_scene_data(const RaceModeUI& hud, engine::SceneDataCheck& check) {
    check.require_entries("control_active", hud.control_active, 3, "control schemes");
    // Index 0 is never played: the race key is seeded 1.
    check.require_entries("LevelReward", hud.LevelReward, kRaces + 1,
                          "race numbers 1 to 15 (index 0 unused)");
}

void RaceModeUI::on_enable() {
    level_no = game::stored_int(keys::race_level);
    LevelHud::on_enable();
}

void RaceModeUI::on_start() {
    report(Moment::Start);
    game::set_all_shown(disable_obj, false);
    find_click_sound();
    apply_stored_controls();
}

void RaceModeUI::report(Moment moment) {
    report_as("M2_", moment);
}

void RaceModeUI::set_vehicle_engine_sound(const drive::EngineSound& sound) {
    engine::Object* vehicle = game::find_tagged("Player");
    if (!vehicle) return;
    if (auto* car = vehicle->get_component<drive::CarController>()) car->set_engine_sound(sound);
}

void RaceModeUI::paused_btn_pressed() {
    GameManager1::is_sound_playing = false;
    click();
    set_shown(ingame_panel, false);
    set_shown(pause_panel, true);
    set_vehicle_audio_shown(false);
    set_vehicle_engine_sound(drive::EngineSound::silent());
    game::set_time_scale(0);
    request_interstitial();
}

void RaceModeUI::resume_btn_pressed() {
    click();
    GameManager1::is_sound_playing = true;
    set_shown(ingame_panel, true);
    set_vehicle_audio_shown(true);
    // The vehicle's sound comes back with these settings, whatever it had before the pause.
    set_vehicle_engine_sound({.idle_volume = 1.0f,
                              .min_volume = 1.0f,
                              .max_volume = 1.0f,
                              .min_pitch = 0.75f,
                              .max_pitch = 1.75f});
    game::set_time_scale(1);
    set_shown(pause_panel, false);
}

void RaceModeUI::home_btn_pressed() {
    // No immediate load: the loading panel's loader goes to its own target.
    off_all_panels();
    click();
    set_shown(loading_panel, true);
}

void RaceModeUI::restart_btn_pressed() {
    click();
    game::set_time_scale(1);
    aim_loader(scenes::parking_mode2);
}

void RaceModeUI::set_value() {
    // The race just played: the number read when the HUD was enabled.
    if (const int* reward = game::element(LevelReward, level_no, "LevelReward")) {
        game::store_int(keys::coins, game::stored_int(keys::coins) + *reward);
        coin_sound();
    }
}

void RaceModeUI::next_btn_pressed() {
    const int next = game::stored_int(keys::race_level) + 1;
    game::store_int(keys::race_level, next);
    request_interstitial();
    Loading* loader = loading_panel->get_component<Loading>();
    if (!loader) throw engine::MissingReference("the loading panel carries no Loading");
    if (next <= kRaces) {
        loader->scen_index = game::mode_row(2).next_level_scene;
        loader->is_gamePlay = true;
    } else {
        // After the last race the menu comes behind the loader's progress bar.
        loader->scen_index = scenes::main_menu;
        loader->is_gamePlay = false;
    }
    loader->waitTime = 3;
    game::set_time_scale(1);
    set_value();
    off_all_panels();
    click();
    set_shown(loading_panel, true);
}

void RaceModeUI::fail_game() {
    report(Moment::Fail);
    GameManager1::is_start_game = false;
    set_shown(ingame_panel, false);
    // Game time runs on behind the loss; the finish line hides the vehicle and its sound.
    game::set_time_scale(1);
    set_shown(fail_panel, true);
    if (!oncefailed) {
        request_interstitial();
        oncefailed = true;
    }
}

void RaceModeUI::Win_game() {
    // Every call shows the result again and reports it again.
    report(Moment::Win);
    set_shown(ingame_panel, false);
    set_shown(level_success, true);
    if (const int* reward = game::element(LevelReward, level_no, "LevelReward"))
        coins_txt->text = std::to_string(*reward);
}

void RaceModeUI::ads_vatach_revive() {
    game::set_time_scale(1);
    set_shown(resume_panel, false);
    set_shown(ingame_panel, true);
    GameManager1::is_start_game = true;
}

void RaceModeUI::set_headlights(bool on) {
    // The first vehicle controller in the scene: with the opponent placed, either car.
    auto* car = engine::world().find_first<drive::CarController>();
    if (!car) return;
    car->set_high_beam(on);
    car->set_low_beam(on);
}

void RaceModeUI::LightOn() {
    set_headlights(true);
}

void RaceModeUI::LightOff() {
    set_headlights(false);
}
