/*
 * Handles the main menu's buttons, mostly by showing and hiding panels on the way from the main
 * panel through weapons and modes to a level. The stored settings carry the choices between steps:
 * Mode_Btn_Pressed writes the mode, the level buttons write the level, and PlayBtn_Pressed reads
 * them back to set up the loader. Panel changes that have to wait go through call_later, which
 * names its handler by string. on_start must fill the volume bars before a volume button is used,
 * because a step starts from the bar's fill.
 */
#include "frontend/mainManu.h"

#include "admediation/facades/ads_starter.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/media/animator.h"
#include "engine/media/camera.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "frontend/ModesSelection.h"
#include "frontend/frontend_log_items.h"
#include "frontend/game_links.h"
#include "frontend/level_pick.h"
#include "game/state/GameManager1.h"
#include "game/state/Loading.h"
#include "game/state/first_run_seeding.h"
#include "game/state/game_helpers.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"
#include "game/world/interactiveSound.h"

namespace {

constexpr float kVolumeStep = 0.2f;
constexpr double kModeOpenerDelay = 0.5;
constexpr double kSettingsOpenDelay = 0.2;
// Time between setting "back" on the settings panel's animator and hiding that panel; hiding it at
// once would cut the animation off.
constexpr double kSettingsAnimation = 1.4;

// Without an ad starter this does nothing, and the calling handler carries on as usual.
void show_interstitial() {
    if (ads_starter::instance) ads_starter::instance->show_intersitial(0);
}

// Throws rather than returning null, so PlayBtn_Pressed stops before it shows a loading panel that
// could load nothing.
Loading& loader_of(const engine::Ref<engine::Object>& panel) {
    Loading* loading = panel->get_component<Loading>();
    if (!loading) throw engine::MissingReference("loading_panel has no Loading component");
    return *loading;
}

}  // namespace

void mainManu::on_enable() {
    // Seeding comes before the stored openusername_Panel is read below, so a first run decides on
    // the name panel from seeded keys.
    seed_missing_keys();
    if (ads_starter::instance) {
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_banner(0);
    }
    game::set_shown(UserNamePanel, game::stored_int(keys::openusername_Panel) == 0);
}

void mainManu::on_start() {
    instance = this;
    game::set_shown(ParkPlayBtn, false);
    game::set_time_scale(1);
    openmainmenu();
    game::set_shown(garage, false);
    // The bars show the player's volumes; opening the menu stores none (a step from the
    // authored fill would turn a muted 0 into 1.2 and any other volume into 0.8).
    soundfillbar->set_fill_amount(GameManager1::sound_value);
    musicfillbar->set_fill_amount(GameManager1::music_value);
}

void mainManu::openmainmenu() {
    game::set_shown(main_panel, true);
}

void mainManu::play_btn_pressed() {
    show_interstitial();
    game::set_shown(players, true);
    game::set_shown(Garage, false);
    game::set_shown(main_panel, false);
    game::set_shown(weapon_panel, true);
    game::set_shown(garage, true);
    click();
}

void mainManu::weapon_play_btn_pressed() {
    game::set_shown(players, false);
    game::set_shown(mode_Panel, true);
    game::set_shown(weapon_panel, false);
    click();
    game::set_shown(Garage, false);
}

void mainManu::back_weapon_selection() {
    game::set_shown(players, false);
    game::set_shown(Garage, true);
    game::set_shown(mainMenu_envirn, true);
    game::set_shown(weapon_panel, false);
    game::set_shown(main_panel, true);
    click();
}

void mainManu::Mode_Btn_Pressed(int no) {
    click();
    // Stored before the highlight is redrawn, because modeBtnImages takes the mode from the
    // settings and not from `no`. A number without a mode row stays stored, but no menu opens for
    // it.
    engine::settings().set_int(keys::mode, no);
    show_interstitial();
    const game::ModeRow* row = game::stored_mode();
    if (!row) return;
    if (ModesSelection* modes = ModesSelection::instance.get()) modes->modeBtnImages();
    // The row names the handler that opens this mode's next screen; the half second leaves the new
    // highlight visible first.
    call_later(row->menu_opener, kModeOpenerDelay);
}

void mainManu::mode_back_btn_pressed() {
    game::set_shown(players, true);
    game::set_shown(mode_Panel, false);
    game::set_shown(weapon_panel, true);
    game::set_shown(Garage, true);
    click();
}

void mainManu::Mode_Back_btn_Pressed() {
    click();
    game::set_shown(Garage, true);
    game::set_shown(mode_Panel, false);
    game::set_shown(weapon_panel, true);
    game::set_shown(players, true);
}

void mainManu::back_level_selection() {
    game::set_shown(mode_Panel, true);
    // Puts these buttons back to their plain look without touching the stored mode. Entry 5 is in
    // the list because the mode-4 button has its looks there.
    if (ModesSelection* modes = ModesSelection::instance.get())
        for (int index : {1, 3, 5}) modes->set_look(index, false);
    game::set_shown(ParkingLevels, false);
    click();
}

void mainManu::PlayBtn_Pressed() {
    show_interstitial();
    // Play copies the mode's level key, the level started, and hands the mode's gameplay scene
    // to the loader; the racing mode's Play is not used.
    if (const game::ModeRow* row = game::stored_mode(); row && row->play_scene >= 0) {
        GameManager1::level_no = game::stored_int(row->level_key);
        Loading& loading = loader_of(loading_panel);
        // The loader gets its scene and wait time before its panel is shown, so it finds them set
        // as soon as it becomes active. A row without a wait leaves the loader's own waitTime in
        // place.
        loading.scen_index = row->play_scene;
        if (row->play_loader_wait) loading.waitTime = *row->play_loader_wait;
        game::set_shown(loading_panel, true);
    }
    click();
}

void mainManu::setting_btn_pressed() {
    show_interstitial();
    call_later("settingOpen", kSettingsOpenDelay);
    click();
}

void mainManu::back_setting_pressed() {
    // Both branches end with the settings panel hidden and the main panel shown; with an animator
    // the swap waits for the animation, without one it happens at once.
    if (play_settings_back()) {
        call_later("settingbackstyle", kSettingsAnimation);
    } else {
        game::set_shown(setting_panel, false);
        game::set_shown(main_panel, true);
    }
    click();
}

void mainManu::control_btn() {
    game::set_shown(main_panel, false);
    // The result is ignored: start_anim hides the settings panel after the same delay, animator or
    // not.
    play_settings_back();
    call_later("start_anim", kSettingsAnimation);
    click();
}

void mainManu::back_control_btn_pressed() {
    call_later("back_animation", kSettingsAnimation);
    click();
}

void mainManu::sound_btn_pressed(int n) {
    step_volume(*soundfillbar, n, keys::Sound, keys::savesoundslider);
}

void mainManu::music_btn_pressed(int n) {
    step_volume(*musicfillbar, n, keys::Music, keys::savemusicslider);
}

void mainManu::exit_btn_pressed() {
    show_interstitial();
    game::set_shown(main_panel, false);
    game::set_shown(exit_panel, true);
}

void mainManu::yes_btn_pressed() {
    engine::log().write(frontend::log_items::app_quitting, "App is quiting....");
    engine::app().quit();
}

void mainManu::no_btn_pressed() {
    game::set_shown(exit_panel, false);
    game::set_shown(main_panel, true);
}

void mainManu::settingOpen() {
    game::set_shown(main_panel, true);
    game::set_shown(setting_panel, true);
}

void mainManu::settingbackstyle() {
    game::set_shown(setting_panel, false);
    game::set_shown(main_panel, true);
}

void mainManu::start_anim() {
    game::set_shown(setting_panel, false);
}

void mainManu::back_animation() {
    game::set_shown(setting_panel, false);
    game::set_shown(main_panel, true);
}

void mainManu::openRacingScene() {
    game::set_shown(lMode, true);
}

void mainManu::openLevelSelection() {
    game::set_shown(mode_Panel, false);
}

void mainManu::openSnowLevelSelection() {
    game::set_shown(mode_Panel, false);
}

void mainManu::openParkingLevelSelection() {
    game::set_shown(mode_Panel, false);
    game::set_shown(ParkingLevels, true);
}

void mainManu::openParkingLevel2Selection() {
    game::set_shown(mode_Panel, false);
}

void mainManu::step_volume(engine::ui::Image& bar, int n, const char* key, const char* copy_key) {
    // The bar, not the stored setting, is the starting point, so the fill set at the end of one
    // step feeds the next.
    const float f = bar.fill_amount();
    float x = 0;
    if (n == 1) {
        x = f + kVolumeStep;
    } else {
        // From 0.4 a step down gives 0.2, which is kept; the next gives 0 and mutes. From 0.3 the
        // result 0.1 is not above 0.2, so it also drops straight to 0.
        x = f - kVolumeStep;
        // In double precision, so a float result of 0.2 (just above the double) stays.
        if (!(static_cast<double>(x) > 0.2)) x = 0;
    }
    engine::settings().set_float(key, x);
    engine::settings().set_float(copy_key, x);
    bar.set_fill_amount(x);
    // The sound player may not have started yet on the menu's first frame; its failure must not
    // cost the other bar its step.
    if (interactiveSound* sound = interactiveSound::instance.get())
        world().guarded(*sound, "Click", [sound] { sound->Click(); });
}

void mainManu::click() {
    if (engine::Camera* camera = engine::Camera::main_camera(world()))
        world().send_message(camera->object(), "Click");
}

// The return value tells back_setting_pressed whether there is an animation to wait for.
bool mainManu::play_settings_back() {
    engine::Animator* animator = setting_panel->get_component<engine::Animator>();
    if (!animator) return false;
    animator->set_bool("back", true);
    return true;
}

void mainManu::level_btn_pressed(int no) {
    level_pick::level(no);
}

void mainManu::snowlevel_btn_pressed(int no) {
    level_pick::snow_level(no);
}

void mainManu::parkinglevel_btn_pressed(int no) {
    level_pick::parking_level(no);
    // on_start hid this button, so Play appears once a parking level has been picked.
    game::set_shown(ParkPlayBtn, true);
}

void mainManu::OpenURL(std::string url) {
    game_links::OpenURL(url);
}

void mainManu::MoreGames() {
    game_links::MoreGames();
}

void mainManu::RateUs() {
    game_links::RateUs();
}

void mainManu::Privacy() {
    game_links::Privacy();
}
