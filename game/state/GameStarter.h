// The level start of the gameplay scenes of modes 1, 3 and 4: reads the mode and the level
// number, places the level template and the chosen vehicle, prepares the panels and starts
// the level timer when the player begins.
#pragma once

#include <vector>

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/media/material.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/CarsModel.h"

namespace engine {
class SceneDataCheck;
}

class interactiveSound;
class ingamegui;

class GameStarter : public engine::Component {
public:
    // Set by on_enable, so the starter of a newly loaded scene takes over from the earlier one.
    static inline engine::Ref<GameStarter> instance;

    engine::Ref<engine::Object> showLevelno;
    // An Animator on the same object is optional; when present it is switched on and off together
    // with the image.
    engine::Ref<engine::ui::Image> fadeScreen;
    engine::Ref<engine::Object> start_panel;
    engine::Ref<engine::ui::Text> No_of_Passenger_in_Level;
    engine::Ref<engine::ui::Text> No_of_Bags_in_Level;
    // Shows the plain number of seconds from LevelTime, so 90 appears as "90", not as minutes.
    engine::Ref<engine::ui::Text> GivenTime;
    engine::Ref<engine::Object> callPanel;
    // Carries the level timer. A route point hides it on entry, which halts the countdown until it
    // is shown again.
    engine::Ref<engine::Object> GameTime;
    engine::Ref<engine::Object> ingame_panel;
    // Must keep the same order as PlayersCars, since one car number picks from both.
    std::vector<engine::Asset<engine::Template>> Players;
    // The record's Selected flag decides whether the matching vehicle is placed.
    std::vector<engine::Asset<CarsModel>> PlayersCars;
    // Indexed by GameManger::gun_no, not by the car number used for Players.
    std::vector<engine::Ref<engine::Object>> PlayerBGMusic;
    engine::Ref<engine::Object> level_start_pos;
    // Entry 0 belongs to level 0; the list is not shifted to start at level 1.
    std::vector<engine::Asset<engine::Template>> Levels;
    engine::Ref<engine::Object> Rcccanvas;
    // Overwritten in on_create for modes 1, 3 and 4. Public because ShowLevelNo reads it.
    int level_no = 0;
    engine::Ref<engine::Object> camera_value;
    std::vector<engine::Asset<engine::Material>> sky_boxes;
    engine::Ref<engine::Object> barish;
    // Whole seconds, indexed by level number like Levels. The same entry feeds the GivenTime text
    // and the timer's start value.
    std::vector<int> LevelTime;
    std::vector<int> LevelReward;

    template <class V>
    void describe(V& v) {
        v.field("showLevelno", showLevelno);
        v.required("showLevelno");
        v.field("fadeScreen", fadeScreen);
        v.required("fadeScreen");
        v.field("start_panel", start_panel);
        v.required("start_panel");
        v.field("No_of_Passenger_in_Level", No_of_Passenger_in_Level);
        v.field("No_of_Bags_in_Level", No_of_Bags_in_Level);
        v.required("No_of_Bags_in_Level");
        v.field("GivenTime", GivenTime);
        v.required("GivenTime");
        v.field("callPanel", callPanel);
        v.required("callPanel");
        v.field("GameTime", GameTime);
        v.required("GameTime");
        v.field("ingame_panel", ingame_panel);
        v.required("ingame_panel");
        v.field("Players", Players);
        v.field("PlayersCars", PlayersCars);
        v.field("PlayerBGMusic", PlayerBGMusic);
        v.field("level_start_pos", level_start_pos);
        v.field("Levels", Levels);
        v.field("Rcccanvas", Rcccanvas);
        v.field("level_no", level_no);
        v.field("camera_value", camera_value);
        v.field("sky_boxes", sky_boxes);
        v.field("barish", barish);
        v.field("LevelTime", LevelTime);
        v.field("LevelReward", LevelReward);
        v.method("fade", &GameStarter::fade);
        v.method("completefade", &GameStarter::completefade);
        v.method("callPanelShow", &GameStarter::callPanelShow);
        v.method("start_game", &GameStarter::start_game);
        v.method("initial_level", &GameStarter::initial_level);
    }

    // A level template and a time for each level of the mode (its panels are marked required).
    static void check_scene_data(const GameStarter& starter, engine::SceneDataCheck& check);

    void on_create() override;
    void on_enable() override;
    void on_start() override;

    void fade();
    void completefade();
    void callPanelShow();
    void start_game();
    void initial_level();

    // The chosen vehicle's background-music object (`PlayerBGMusic[GameManger.gun_no]`) of the
    // current level start, or nullptr when there is none.
    static engine::Object* vehicle_music();

    // False when the level number had no level in this scene and the start went to the menu.
    bool level_placed() const { return static_cast<bool>(temp_level); }

private:
    // The level placed by initial_level; empty when the level number could not be placed.
    engine::Ref<engine::Object> temp_level;
    // Copy of gun_no from on_create; a later change of gun_no does not alter it.
    int player_no = 0;
    // Stored mode read in on_create, where it decides which key level_no comes from.
    int mode_no = 0;
    engine::Ref<interactiveSound> intrcsound;
    engine::Ref<ingamegui> gui_script;

    // Clears the instance alone; the next starter reads its mode and level again in on_create.
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
