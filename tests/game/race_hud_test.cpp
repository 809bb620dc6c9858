/*
 * Drives the racing HUD's buttons and events by calling them directly in a loaded race, then
 * checks panels, time scale, coins, car sound and analytics. A button that leaves the race does
 * not change scene itself: it shows the loading panel, and where the target matters it first
 * writes the scene index, wait and gameplay flag there. Each enter_race loads the scene anew, so
 * the HUD and loader have to be fetched again after it. Cars are placed some time after the scene
 * starts, which is why tests that touch them first tick until the opponent exists.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/testing/mix_probe.h"
#include "game/hud/RaceModeUI.h"
#include "game/state/GameManager1.h"
#include "game/state/Loading.h"
#include "racing_fixture.h"

namespace {

using Keys = std::map<std::string, int>;

// One finished race and what the next button should leave behind. Coins start at 100, so race 14
// gives 100 + 450 + 50 x 14 = 1250.
struct NextCase {
    const char* name;
    int race;  // the race just played
    int next_race;
    int coins;  // after 100, with race n paying 450 + 50 n
    int loader_scene;
    bool gameplay_load;
};

class RaceNext : public Racing, public ::testing::WithParamInterface<NextCase> {};

}  // namespace

TEST_P(RaceNext, CreditsThePlayedRaceAndLoadsTheNextOrTheMenu) {
    const NextCase& c = GetParam();
    store().set_int("coins", 100);
    // Unlock keys of the other modes get four different values, so a write to any one of them, or
    // a mix-up between them, is noticed.
    const Keys unlocks{{"unlock_level", 4},
                       {"Parking_level", 5},
                       {"Parking_level_mode2", 6},
                       {"snowunlock_level", 7}};
    for (const auto& [key, value] : unlocks) store().set_int(key.c_str(), value);
    enter_race(c.race);
    h.tick_seconds(1);
    // Pausing first freezes time and opens the pause panel, so the checks below also show that the
    // next button undoes both.
    RaceModeUI::instance->paused_btn_pressed();
    RaceModeUI::instance->next_btn_pressed();
    EXPECT_EQ(store().get_int("race_level"), c.next_race);
    EXPECT_EQ(store().get_int("coins"), c.coins);
    EXPECT_EQ(engine::testing::heard(h, "sounds/coin.wav").size(), 1u) << "the reward is heard";
    for (const auto& [key, value] : unlocks)
        EXPECT_EQ(store().get_int(key.c_str()), value) << "the racing mode unlocks nothing";
    const Loading& loader = h.component<Loading>("/Canvas/Loading");
    EXPECT_EQ(loader.scen_index, c.loader_scene);
    EXPECT_EQ(loader.is_gamePlay, c.gameplay_load);
    EXPECT_FLOAT_EQ(loader.waitTime, 3.0f);
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_TRUE(shown("/Canvas/Loading"));
    EXPECT_FALSE(shown("/Canvas/Pause"));
}

// Race 14 is the last one with a successor. After race 15 the stored number still goes up to 16,
// but the loader is pointed at scene 1 without the gameplay flag.
INSTANTIATE_TEST_SUITE_P(Races, RaceNext,
                         ::testing::Values(NextCase{"first", 1, 2, 600, 3, true},
                                           NextCase{"fourteenth", 14, 15, 1250, 3, true},
                                           NextCase{"last", 15, 16, 1300, 1, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Racing, PauseSilencesTheCarAndResumeRestoresItsEngineSoundWhateverItHad) {
    enter_race(2);
    ASSERT_TRUE(tick_until([&] { return opponent() != nullptr; }, 8));
    drive::CarController& car = player_car();
    // These five values all differ from the ones expected after resuming, so the checks at the end
    // cannot pass merely because the settings were left alone.
    car.set_idle_engine_volume(0.3f);
    car.set_min_engine_volume(0.2f);
    car.set_max_engine_volume(0.4f);
    car.set_min_engine_pitch(2.0f);
    car.set_max_engine_pitch(3.0f);
    RaceModeUI& hud = *RaceModeUI::instance;

    hud.paused_btn_pressed();
    EXPECT_FALSE(GameManager1::is_sound_playing);
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    EXPECT_TRUE(shown("/Canvas/Pause"));
    EXPECT_FALSE(shown("/Canvas/InGame"));
    EXPECT_FALSE(shown("/RaceCar/All Audio Sources"));
    // Muting covers the pitch limits as well as the volumes: all five settings go to 0, besides
    // the audio object being hidden.
    for (const float setting :
         {car.idle_engine_volume(), car.min_engine_volume(), car.max_engine_volume(),
          car.min_engine_pitch(), car.max_engine_pitch()})
        EXPECT_FLOAT_EQ(setting, 0.0f);

    hud.resume_btn_pressed();
    EXPECT_TRUE(GameManager1::is_sound_playing);
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_FALSE(shown("/Canvas/Pause"));
    EXPECT_TRUE(shown("/Canvas/InGame"));
    EXPECT_TRUE(shown("/RaceCar/All Audio Sources"));
    // Resume writes fixed values and does not bring back the earlier ones: the idle volume was 0.3
    // before the pause and is 1 now, and the minimum pitch was 2 and is 0.75.
    EXPECT_FLOAT_EQ(car.idle_engine_volume(), 1.0f);
    EXPECT_FLOAT_EQ(car.min_engine_pitch(), 0.75f);
    EXPECT_FLOAT_EQ(car.max_engine_pitch(), 1.75f);
    EXPECT_FLOAT_EQ(car.min_engine_volume(), 1.0f);
    EXPECT_FLOAT_EQ(car.max_engine_volume(), 1.0f);
}

TEST_F(Racing, HeadlightsSwitchTheFirstVehicleControllerInTheScene) {
    enter_race(2);
    RaceModeUI& hud = *RaceModeUI::instance;
    hud.LightOn();  // nothing placed yet: nothing to switch
    ASSERT_TRUE(tick_until([&] { return opponent() != nullptr; }, 8));
    drive::CarController& opponent_car = *opponent()->get_component<drive::CarController>();
    // The player's car is placed before the opponent, so it is the first one found.
    hud.LightOn();
    // One call switches both beams together, and LightOff below has to clear both again.
    EXPECT_TRUE(player_car().low_beam());
    EXPECT_TRUE(player_car().high_beam());
    EXPECT_FALSE(opponent_car.low_beam());
    hud.LightOff();
    EXPECT_FALSE(player_car().low_beam());
    EXPECT_FALSE(player_car().high_beam());
}

TEST_F(Racing, HudEventsWinEveryCallAndFailLeavesTimeRunning) {
    enter_race(4);
    RaceModeUI& hud = *RaceModeUI::instance;
    // enter_race clears the analytics before loading the scene, so this one event belongs to the
    // current start and carries the race number.
    EXPECT_EQ(analytics::values_of("GamePlay", "M2_LevelStart"), std::vector<std::int64_t>{4});
    EXPECT_FALSE(shown("/Canvas/InGame/Controls")) << "the racing HUD hides its controls";
    ASSERT_TRUE(tick_until([&] { return opponent() != nullptr; }, 8));
    hud.Win_game();
    // Blanking the text and hiding the panels makes the second win prove itself: it must write 450
    // + 50 x 4 = 650 again and send a second event.
    h.component<engine::ui::Text>("/Canvas/Success/Coins").text = "";
    hud.off_all_panels();
    hud.Win_game();
    EXPECT_TRUE(shown("/Canvas/Success")) << "a second win shows the result again";
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Success/Coins").text, "650");
    EXPECT_EQ(analytics::values_of("GamePlay", "M2_LevelWin").size(), 2u);
    hud.fail_game();
    EXPECT_TRUE(shown("/Canvas/Fail"));
    // Unlike a failed parking level, which sets the time scale to 0, a lost race keeps running
    // while its failure panel is up.
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_FALSE(GameManager1::is_start_game);
    EXPECT_NE(h.world().find_with_tag("Player"), nullptr) << "the finish line hides the car";

    // In another mode the racing HUD reports nothing.
    store().set_int("mode", 1);
    enter_race(4);
    RaceModeUI::instance->Win_game();
    RaceModeUI::instance->fail_game();
    EXPECT_TRUE(analytics::events().empty());
}

TEST_F(Racing, RestartReloadsTheRaceAndHomeLeavesTheLoaderItsOwnTarget) {
    enter_race(6);
    RaceModeUI& hud = *RaceModeUI::instance;
    const Loading& loader = h.component<Loading>("/Canvas/Loading");
    // Home shows the loading panel but leaves its fields as the scene set them; scene 3 is still
    // active because no frame has run since.
    hud.home_btn_pressed();
    EXPECT_TRUE(shown("/Canvas/Loading"));
    EXPECT_EQ(loader.scen_index, 1) << "the scene's own target";
    EXPECT_FALSE(loader.is_gamePlay);
    EXPECT_EQ(h.world().scenes().active_scene_index(), 3) << "no immediate load";

    // Entering again discards the loader shown by the home button, so restart is checked against
    // untouched fields.
    enter_race(6);
    RaceModeUI::instance->paused_btn_pressed();
    RaceModeUI::instance->restart_btn_pressed();
    const Loading& again = h.component<Loading>("/Canvas/Loading");
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_EQ(again.scen_index, 3);
    EXPECT_TRUE(again.is_gamePlay);
    // Restart waits 1 s in the loader, where moving on to the next race waits 3 s.
    EXPECT_FLOAT_EQ(again.waitTime, 1.0f);
    EXPECT_TRUE(shown("/Canvas/Loading"));
    EXPECT_EQ(store().get_int("race_level"), 6) << "restart plays the same race";
}
