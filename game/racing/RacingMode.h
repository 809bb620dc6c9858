// The race start of the racing scene (mode 2): it shows the opponent search, then places the
// race's track, the player's vehicle, one computer-driven opponent and the intro, and releases
// the opponent when the intro ends. Races are played in the order of the stored "race_level".
// Depends on the level HUDs, the vehicle package's computer driver and the stored keys.
#pragma once

#include <vector>

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/template.h"
#include "game/state/modes.h"

// On each track template: the placement poses of the race.
class RacingLevelHandling : public engine::Component {
public:
    engine::Ref<engine::Object> Player_Pos;
    engine::Ref<engine::Object> AI_Start_Pos;
    engine::Ref<engine::Object> CutsenePoint;

    template <class V>
    void describe(V& v) {
        v.field("Player_Pos", Player_Pos);
        v.required("Player_Pos");
        v.field("AI_Start_Pos", AI_Start_Pos);
        v.required("AI_Start_Pos");
        v.field("CutsenePoint", CutsenePoint);
        v.required("CutsenePoint");
    }
};

class RacingMode : public engine::Component {
public:
    static inline engine::Ref<RacingMode> instance;

    // The races a scene must hold a track for: 1 to 15 (the race key is seeded 1).
    static constexpr int kRaces = game::mode_row(2).levels;
    // Seconds of scaled time from the placement to the opponent's release.
    static constexpr double kIntroSeconds = 3.8;

    engine::Ref<engine::Object> OpponentPanel;
    engine::Asset<engine::Template> CutSence;
    engine::Ref<engine::Object> callPanel;
    engine::Ref<engine::Object> GameTime;
    engine::Ref<engine::Object> ingame_panel;
    engine::Asset<engine::Template> AICars;
    std::vector<engine::Asset<engine::Template>> Players;
    std::vector<engine::Ref<engine::Object>> PlayerBGMusic;
    std::vector<engine::Asset<engine::Template>> Levels;
    engine::Ref<engine::Object> temp_level;
    int player_no = 0;
    engine::Ref<engine::Object> clone;
    engine::Ref<engine::Object> AIClone;

    template <class V>
    void describe(V& v) {
        v.field("OpponentPanel", OpponentPanel);
        v.required("OpponentPanel");
        v.field("CutSence", CutSence);
        v.required("CutSence");
        v.field("callPanel", callPanel);
        v.required("callPanel");
        v.field("GameTime", GameTime);
        v.required("GameTime");
        v.field("ingame_panel", ingame_panel);
        v.required("ingame_panel");
        v.field("AICars", AICars);
        v.required("AICars");
        v.check("AICars", [this] { return opponent_problem(); });
        v.field("Players", Players);
        v.field("PlayerBGMusic", PlayerBGMusic);
        v.field("Levels", Levels);
        v.check("Levels", [this] { return tracks_problem(); });
        v.field("temp_level", temp_level);
        v.field("player_no", player_no);
        v.field("clone", clone);
        v.field("AIClone", AIClone);
        v.method("start_game", &RacingMode::start_game);
        v.method("initial_level", &RacingMode::initial_level);
        v.method("release_opponent", &RacingMode::release_opponent);
        v.method("Enable_AI_Controlls", &RacingMode::Enable_AI_Controlls);
    }

    void on_create() override;
    void on_enable() override;
    void on_start() override;

    void start_game();
    void initial_level();

    // "" when the opponent template carries a computer driver, else what was expected.
    std::string opponent_problem() const;
    // "" when every race 1 to 15 has a track carrying its placement poses.
    engine::ContentProblem tracks_problem() const;

private:
    // Removes the intro and lets the opponent drive (a timed call by name).
    void release_opponent();
    void Enable_AI_Controlls();
    // The track of the stored race, or nullptr (logged) when the scene holds none for it.
    const engine::Template* stored_race_track() const;
    static void back_to_menu();

    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
