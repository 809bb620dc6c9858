/*
 * Drives a level's screen from start to result by swapping panels, setting the time scale and
 * writing stored keys. on_enable reads the stored mode, which picks the analytics event and the
 * next scene, so it has to run before on_start reports. Losing and winning each end in a result
 * panel; coins are credited later, when a next-level action calls set_value, which can build on
 * credit_and_cap. The played level number comes from GameStarter::instance, which must exist by
 * then.
 */
#include "game/hud/LevelHud.h"

#include <string>
#include <string_view>

#include "admediation/facades/ads_starter.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/GameStarter.h"
#include "game/state/Loading.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/level_counts.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"
#include "game/world/interactiveSound.h"
#include "platform/analytics/analytics.h"
#include "platform/drive/control_settings.h"

using game::set_shown;
using game::set_shown_if_present;

void LevelHud::check_scene_data(const LevelHud& hud, engine::SceneDataCheck& check) {
    // One entry is enough for set_first_control_shown, which reads index 0; the three marks match
    // the loop in control_btn_pressed.
    check.require_entries("disable_obj", hud.disable_obj, 1,
                          "on-screen control that route points and stops hide");
    check.require_entries("control_active", hud.control_active, 3, "control schemes");
    game::require_level_entries(check, "LevelReward", hud.LevelReward);
}

void LevelHud::on_enable() {
    oncefailed = false;
    publish();
    mode = game::stored_int(keys::mode);
    if (ads_starter::instance) {
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_banner(1);
    }
}

void LevelHud::on_start() {
    report(Moment::Start);
    game::set_all_shown(disable_obj, true);
    find_click_sound();
    const int controls = apply_stored_controls();
    engine::log().write(game::log_items::control_scheme_used,
                        "control no: " + std::to_string(controls));
}

void LevelHud::find_click_sound() {
    if (engine::Object* sound = game::find_tagged("interactiveSound"))
        intrcsound = sound->get_component<interactiveSound>();
}

int LevelHud::apply_stored_controls() {
    const int controls = game::stored_int(keys::controls);
    // A stored value outside 0 to 2 is refused there, so marks and scheme stay as they are, yet it
    // is still returned and logged.
    control_btn_pressed(controls);
    return controls;
}

void LevelHud::click() {
    // The sound player is found by tag; a scene without one stays silent.
    if (interactiveSound* sound = intrcsound.get()) sound->Click();
}

void LevelHud::coin_sound() {
    if (interactiveSound* sound = intrcsound.get()) sound->play_coin();
}

void LevelHud::request_interstitial() {
    if (ads_starter::instance) ads_starter::instance->show_intersitial(1);
}

void LevelHud::send(const char* parameter, const char* key) {
    analytics::log_event("GamePlay", parameter, game::stored_int(key));
}

void LevelHud::report_as(const char* prefix, Moment moment) const {
    const game::ModeRow* row = game::find_mode(mode);
    // Compared as text, since two char pointers would compare addresses. A row with prefix M1_ and
    // a win send M1_LevelWin.
    if (!row || std::string_view(row->analytics_prefix) != prefix) return;
    const char* event = moment == Moment::Start ? "LevelStart"
                        : moment == Moment::Win ? "LevelWin"
                                                : "LevelFailed";
    send((std::string(prefix) + event).c_str(), row->level_key);
}

// Every call pays the reward again, so call it once per win. The cap applies when the count is not
// above the level chosen in the menu: with cap 10, a count of 12 and chosen level 12 store 10,
// while chosen level 5 leaves 12. The member level_no keeps the 12, since only the stored key is
// capped.
void LevelHud::credit_and_cap(const char* key, int cap) {
    if (const int* reward =
            game::element(LevelReward, GameStarter::instance->level_no, "LevelReward")) {
        game::store_int(keys::coins, game::stored_int(keys::coins) + *reward);
        coin_sound();
    }
    level_no = game::stored_int(key);
    if (level_no > GameManager1::level_no) return;
    if (level_no >= cap) game::store_int(key, cap);
}

// go_to_next_level has hidden the loading panel with the others, so it is shown again here, after
// the new keys are stored.
void LevelHud::place_next_level() {
    GameStarter::instance->initial_level();
    set_shown(loading_panel, true);
}

void LevelHud::next_park_level() {
    // The unlock count as it was before the reward step, which may cap it: it grows by one
    // whichever level was played.
    const int unlock = game::stored_int(keys::Parking_level);
    go_to_next_level(true, [&] {
        // An unlock count of 4 with level 2 played stores 5 and 3, before place_next_level runs
        // the level start again.
        game::store_int(keys::Parking_level, unlock + 1);
        game::store_int(keys::parking_level, GameStarter::instance->level_no + 1);
    });
}

void LevelHud::control_btn_pressed(int no) {
    // Refused before anything changes, so a number out of range never reaches the stored key.
    if (no < 0 || no > 2) return;
    for (int i = 0; i < 3; ++i)
        if (const auto* mark = game::element(control_active, i, "control_active"))
            set_shown(*mark, i == no);
    game::store_int(keys::controls, no);
    control_change(no);
}

void LevelHud::control_change(int temp) {
    // Stored 0, 1, 2 are touch buttons, steering wheel and tilt.
    switch (temp) {
        case 0:
            drive::settings().set_mobile_controller(drive::ControlScheme::TouchButtons);
            break;
        case 1:
            drive::settings().set_mobile_controller(drive::ControlScheme::SteeringWheel);
            break;
        case 2:
            drive::settings().set_mobile_controller(drive::ControlScheme::Tilt);
            break;
        default:
            break;
    }
}

bool LevelHud::pause_refused() {
    if (!Timer::win_decided()) return false;
    engine::log().write(game::log_items::pause_refused, "pause refused: the level is won");
    return true;
}

void LevelHud::paused_btn_pressed() {
    if (pause_refused()) return;
    GameManager1::is_sound_playing = false;
    click();
    set_shown(GameStarter::instance->showLevelno, false);
    set_shown(ingame_panel, false);
    set_shown(pause_panel, true);
    game::set_time_scale(0);
    request_interstitial();
}

void LevelHud::resume_btn_pressed() {
    game::set_time_scale(1);
    GameManager1::is_sound_playing = true;
    set_shown(ingame_panel, true);
    set_shown(pause_panel, false);
}

void LevelHud::control_btn() {
    set_shown(pause_panel, false);
    click();
}

void LevelHud::back_control_btn_pressed() {
    set_shown(pause_panel, true);
    click();
}

void LevelHud::reset_cars() {
    click();
}

void LevelHud::home_btn_pressed() {
    off_all_panels();
    click();
    // off_all_panels hides the loading panel too, so this must come after it.
    set_shown(loading_panel, true);
    world().scenes().load_scene(scenes::main_menu);
}

void LevelHud::home1_btn_pressed() {
    world().scenes().load_scene(scenes::main_menu);
}

void LevelHud::aim_loader(int scene) {
    Loading* loader = loading_panel->get_component<Loading>();
    if (!loader) throw engine::MissingReference("the loading panel carries no Loading");
    loader->scen_index = scene;
    loader->is_gamePlay = true;
    loader->waitTime = 1;
    // Shown last, so the loader already has its target and wait when the panel appears.
    set_shown(loading_panel, true);
}

void LevelHud::aim_loader_by_mode(bool with_mode_4) {
    const game::ModeRow* row = game::find_mode(mode);
    // Three cases leave the loader and its panel untouched: a mode without a row, a row without a
    // level start, and mode 4 when the caller excludes it.
    if (!row || !row->has_level_start() || (!with_mode_4 && row->mode == 4)) return;
    aim_loader(row->next_level_scene);
}

void LevelHud::restart_btn_pressed() {
    click();
    aim_loader(sceneNo);
}

void LevelHud::Parkrestart_btn_pressed() {
    click();
    aim_loader(scenes::parking);
}

void LevelHud::off_all_panels() {
    set_shown(ingame_panel, false);
    set_shown(pause_panel, false);
    set_shown(fail_panel, false);
    set_shown(level_success, false);
    set_shown(loading_panel, false);
}

void LevelHud::set_vehicle_audio_shown(bool shown) {
    if (engine::Object* vehicle = game::find_tagged("Player"))
        if (engine::Object* audio = vehicle->find_child("All Audio Sources"))
            audio->set_active(shown);
}

// Freezes time and hides the vehicle and its music; a revive has to undo all of this, as
// riveve_ads::revive_again does.
void LevelHud::fail_game() {
    report(Moment::Fail);
    GameManager1::is_start_game = false;
    set_shown(ingame_panel, false);
    game::set_time_scale(0);
    if (engine::Object* sound = GameStarter::vehicle_music()) sound->set_active(false);
    if (engine::Object* vehicle = game::find_tagged("Player")) vehicle->set_active(false);
    set_shown(fail_panel, true);
    // One request per enable: a revived level that fails again shows the panel without another.
    if (!oncefailed) {
        request_interstitial();
        oncefailed = true;
    }
}

const char* LevelHud::fail_cause_text(FailCause cause) {
    switch (cause) {
        case FailCause::TimeUp:
            return "Time's up! Park before the clock reaches 0.";
        case FailCause::EndZone:
            return "You drove into a red zone.";
        case FailCause::Unknown:
            break;
    }
    return "";
}

void LevelHud::fail_game_because(FailCause cause) {
    // Written before fail_game shows the panel; a direct call to fail_game keeps whatever text was
    // there.
    if (engine::ui::Text* reason = fail_reason.get()) reason->text = fail_cause_text(cause);
    fail_game();
}

void LevelHud::Win_game() {
    report(Moment::Win);
    Timer::stop_for_win();
    // The flag is shared with Calculate_score, so whichever runs first shows the result. The
    // report and the timer stop above happen on every call.
    if (!once) return;
    if (engine::Object* sound = GameStarter::vehicle_music()) sound->set_active(false);
    if (engine::Object* vehicle = game::find_tagged("Player")) vehicle->set_active(false);
    set_shown(ingame_panel, false);
    set_shown(level_success, true);
    // Displays the reward without paying it; credit_and_cap does that from the same list and
    // index. Rewards 50, 100, 200 and level_no 2 give 200.
    if (const int* reward =
            game::element(LevelReward, GameStarter::instance->level_no, "LevelReward"))
        coins_txt->text = std::to_string(*reward);
    once = false;
}

void LevelHud::Calculate_score() {
    GameManager1::is_sound_playing = false;
    // With no tagged vehicle the earlier reference stays, and that object is destroyed instead.
    if (engine::Object* vehicle = game::find_tagged("Player")) player = vehicle;
    if (!once) return;
    if (engine::Object* vehicle = player.get()) world().destroy(*vehicle);
    // Success goes first when both flags are set, and is_fail then stays set. With neither, no
    // panel changes but once is still used up.
    if (GameManger::is_success) {
        set_shown(ingame_panel, false);
        set_shown(level_success, true);
        GameManger::is_success = false;
    } else if (GameManger::is_fail) {
        set_shown(ingame_panel, false);
        set_shown(fail_panel, true);
        GameManger::is_fail = false;
    }
    once = false;
}

void LevelHud::set_first_control_shown(bool shown) {
    if (const auto* control = game::element(disable_obj, 0, "disable_obj"))
        set_shown_if_present(*control, shown);
}

// Time stands still during the continue offer; ads_vatach_revive reverses each step here.
void LevelHud::resume_me() {
    game::set_time_scale(0);
    GameManager1::is_start_game = false;
    set_shown(resume_panel, true);
    set_shown(ingame_panel, false);
}

void LevelHud::ads_vatach_revive() {
    game::set_time_scale(1);
    // A fill amount of 1 is a full bar, so play goes on with both refilled.
    petrol_bar->set_fill_amount(1);
    fill_bar->set_fill_amount(1);
    set_shown(resume_panel, false);
    set_shown(ingame_panel, true);
    GameManager1::is_start_game = true;
}
