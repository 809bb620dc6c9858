// The main menu: switches its panels, steps the two volume bars, stores the chosen mode and
// starts the chosen gameplay scene through the loading panel's loader. Depends on the game's
// stored keys and seeding, the ad starter, the click sound and the scene loader.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/ui/image.h"

// The menu's state lives in which of these objects are shown; there is no field for the current
// screen. Each handler therefore has to hide what it leaves as well as show what it opens, and a
// new panel needs adding to every handler that can lead to it or away from it.
class mainManu : public engine::Component {
public:
    // Set in on_start, not in on_enable, so it is still null while the menu is first being
    // enabled.
    static inline engine::Ref<mainManu> instance;
    engine::Ref<engine::Object> lMode;
    // Shown on enable while the stored openusername_Panel is 0, and hidden for any other value.
    engine::Ref<engine::Object> UserNamePanel;
    engine::Ref<engine::Object> mainMenu_envirn;
    engine::Ref<engine::Object> players;
    engine::Ref<engine::Object> main_panel;
    engine::Ref<engine::Object> mode_Panel;
    // Its Animator is optional: without one, going back skips the "back" animation. The panel
    // itself must be set, as it is dereferenced to look for the animator.
    engine::Ref<engine::Object> setting_panel;
    engine::Ref<engine::Object> weapon_panel;
    engine::Ref<engine::Object> ParkingLevels;
    // Must carry a Loading component, which PlayBtn_Pressed fills in before showing the panel.
    engine::Ref<engine::Object> loading_panel;
    engine::Ref<engine::Object> exit_panel;
    // Not the same object as Garage below; the names differ only in case. play_btn_pressed shows
    // this one and hides the other, so mixing them up compiles but swaps the scenery.
    engine::Ref<engine::Object> garage;
    engine::Ref<engine::Object> ParkPlayBtn;
    engine::Ref<engine::Object> Garage;
    // Each bar's fill doubles as the current volume for the next step, so code that changes the
    // fill also changes where the buttons step from.
    engine::Ref<engine::ui::Image> soundfillbar;
    engine::Ref<engine::ui::Image> musicfillbar;

    // Handlers are also reached by name: call_later passes strings such as "settingOpen" and
    // "start_anim". Renaming a method means changing its string here and at those calls, which the
    // compiler does not check.
    template <class V>
    void describe(V& v) {
        v.field("lMode", lMode);
        v.required("lMode");
        v.field("UserNamePanel", UserNamePanel);
        v.required("UserNamePanel");
        v.field("mainMenu_envirn", mainMenu_envirn);
        v.required("mainMenu_envirn");
        v.field("players", players);
        v.required("players");
        v.field("main_panel", main_panel);
        v.required("main_panel");
        v.field("mode_Panel", mode_Panel);
        v.required("mode_Panel");
        v.field("setting_panel", setting_panel);
        v.required("setting_panel");
        v.field("weapon_panel", weapon_panel);
        v.required("weapon_panel");
        v.field("ParkingLevels", ParkingLevels);
        v.required("ParkingLevels");
        v.field("loading_panel", loading_panel);
        v.required("loading_panel");
        v.field("exit_panel", exit_panel);
        v.required("exit_panel");
        v.field("garage", garage);
        v.required("garage");
        v.field("ParkPlayBtn", ParkPlayBtn);
        v.required("ParkPlayBtn");
        v.field("Garage", Garage);
        v.required("Garage");
        v.field("soundfillbar", soundfillbar);
        v.required("soundfillbar");
        v.field("musicfillbar", musicfillbar);
        v.required("musicfillbar");
        v.method("openmainmenu", &mainManu::openmainmenu);
        v.method("play_btn_pressed", &mainManu::play_btn_pressed);
        v.method("weapon_play_btn_pressed", &mainManu::weapon_play_btn_pressed);
        v.method("back_weapon_selection", &mainManu::back_weapon_selection);
        v.method("Mode_Btn_Pressed", &mainManu::Mode_Btn_Pressed);
        // This name and the next differ only in the case of two letters. They are separate
        // handlers that make the same four panel changes, so a change to one usually belongs in
        // the other too.
        v.method("mode_back_btn_pressed", &mainManu::mode_back_btn_pressed);
        v.method("Mode_Back_btn_Pressed", &mainManu::Mode_Back_btn_Pressed);
        v.method("back_level_selection", &mainManu::back_level_selection);
        v.method("PlayBtn_Pressed", &mainManu::PlayBtn_Pressed);
        v.method("setting_btn_pressed", &mainManu::setting_btn_pressed);
        v.method("back_setting_pressed", &mainManu::back_setting_pressed);
        v.method("control_btn", &mainManu::control_btn);
        v.method("back_control_btn_pressed", &mainManu::back_control_btn_pressed);
        v.method("sound_btn_pressed", &mainManu::sound_btn_pressed);
        v.method("music_btn_pressed", &mainManu::music_btn_pressed);
        v.method("exit_btn_pressed", &mainManu::exit_btn_pressed);
        v.method("level_btn_pressed", &mainManu::level_btn_pressed);
        v.method("snowlevel_btn_pressed", &mainManu::snowlevel_btn_pressed);
        v.method("parkinglevel_btn_pressed", &mainManu::parkinglevel_btn_pressed);
        v.method("OpenURL", &mainManu::OpenURL);
        v.method("MoreGames", &mainManu::MoreGames);
        v.method("RateUs", &mainManu::RateUs);
        v.method("Privacy", &mainManu::Privacy);
        v.method("yes_btn_pressed", &mainManu::yes_btn_pressed);
        v.method("no_btn_pressed", &mainManu::no_btn_pressed);
        v.method("settingOpen", &mainManu::settingOpen);
        v.method("settingbackstyle", &mainManu::settingbackstyle);
        v.method("start_anim", &mainManu::start_anim);
        v.method("back_animation", &mainManu::back_animation);
        v.method("openRacingScene", &mainManu::openRacingScene);
        v.method("openLevelSelection", &mainManu::openLevelSelection);
        v.method("openSnowLevelSelection", &mainManu::openSnowLevelSelection);
        v.method("openParkingLevelSelection", &mainManu::openParkingLevelSelection);
        v.method("openParkingLevel2Selection", &mainManu::openParkingLevel2Selection);
    }

    // Runs on every enable, so the key seeding, the banner and the name panel are handled again
    // each time the menu comes back.
    void on_enable() override;
    void on_start() override;

    void openmainmenu();
    void play_btn_pressed();
    void weapon_play_btn_pressed();
    void back_weapon_selection();
    // `no` is stored as the mode even if no mode row matches it; only a matching one redraws the
    // highlight and opens the next menu.
    void Mode_Btn_Pressed(int no);
    void mode_back_btn_pressed();
    void Mode_Back_btn_Pressed();
    void back_level_selection();
    // Needs a stored mode whose row has a scene, and takes the level from that row's own key, so
    // each mode keeps its own last pick.
    void PlayBtn_Pressed();
    void setting_btn_pressed();
    void back_setting_pressed();
    void control_btn();
    void back_control_btn_pressed();
    // 1 steps up; any other value steps down.
    void sound_btn_pressed(int n);
    // Same rule as the sound bar, with the music bar and the two music keys.
    void music_btn_pressed(int n);
    void exit_btn_pressed();
    // Level buttons of the level screens: store the pick and move its glow (see level_pick.h).
    void level_btn_pressed(int no);
    void snowlevel_btn_pressed(int no);
    void parkinglevel_btn_pressed(int no);
    // Outward links (see game_links.h): every one goes through the application's link check.
    void OpenURL(std::string url);
    void MoreGames();
    void RateUs();
    void Privacy();
    void yes_btn_pressed();
    void no_btn_pressed();

    // This and the next three are the delayed halves of the settings and control buttons, run
    // through call_later. They set panels outright rather than toggling them, so a second press
    // that queues the same call again does no harm.
    void settingOpen();
    void settingbackstyle();
    void start_anim();
    void back_animation();
    // The five openers from here on finish a mode press: the mode's row names one, and
    // Mode_Btn_Pressed schedules it.
    void openRacingScene();
    void openLevelSelection();
    void openSnowLevelSelection();
    void openParkingLevelSelection();
    void openParkingLevel2Selection();

private:
    // Steps the bar by one and stores the result under both keys.
    void step_volume(engine::ui::Image& bar, int n, const char* key, const char* copy_key);
    // Sends "Click" to the main camera's object; no camera or receiver is no error.
    void click();
    // Sets "back" on the settings panel's animator; false when it has none.
    bool play_settings_back();

    // Clears the static reference on a process reset, so it does not carry over a menu from before
    // it.
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
