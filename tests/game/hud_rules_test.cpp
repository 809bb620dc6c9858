/*
 * Checks the rules of the day, parking and snow HUDs: coins and unlocks after a level, analytics
 * parameters, control schemes, pausing, reviving and value labels. Two tables drive the reward and
 * event tests, while the rest are single scenarios on the shared fixture. A test stores its keys,
 * opens a scene with the wanted HUD switched on, calls the HUD's methods directly as a button
 * would, and then reads the settings store, static game state and object visibility. Much of that
 * state is reached through globals, so the order of storing, starting and overriding matters.
 */
#include <map>

#include "engine/testing/mix_probe.h"
#include "engine/ui/image.h"
#include "game/hud/ingamegui.h"
#include "game/hud/ingameguiParking.h"
#include "game/hud/riveve_ads.h"
#include "game/hud/snowingamegui.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Loading.h"
#include "game/state/Timer.h"
#include "game/state/game_log_items.h"
#include "game_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/drive/control_settings.h"

namespace {

using Keys = std::map<std::string, int>;

// The level-end step a row exercises. SetValue credits and unlocks without moving on to a scene,
// so its rows leave loader_scene at -1.
enum class Action { Next, NextPark, SetValue };

// One row of the reward table. played and chosen differ on purpose in some rows, to show which one
// a rule reads. In the snow row played is 3 and chosen is 8: the coins become 100 + 250 = 350 from
// the played level, while snow_level and snowunlock_level both become 9.
struct RewardCase {
    const char* name;
    const char* hud;  // object path of the HUD under test
    int mode;
    int played;  // the level being played
    int chosen;  // GameManager1::level_no, the level chosen in the menu
    // Keys are case-sensitive: Parking_level is the unlock count and parking_level the level to
    // play. They are separate entries that one step can both change.
    Keys before;
    Action action;
    // Keys left out here are not compared, so a row states just what its rule is about.
    Keys after;
    int loader_scene;  // -1: not checked
};

// Finds the HUD by its base class, so one helper serves the three HUD types. The result is
// dereferenced unchecked, so the path must name an object that carries a LevelHud.
LevelHud& hud_at(engine::testing::Harness& h, const std::string& path) {
    return *h.object(path).get_component<LevelHud>();
}

class RewardRules : public GameFixture, public ::testing::WithParamInterface<RewardCase> {};

}  // namespace

// Coins follow from the played level. With played 2 the reward is 100 + 50 * 2 = 200, and the
// starting 100 makes 300. The caps in the SetValue rows can lower a stored count: 35 becomes 31
// when the chosen level is 40, yet stays 35 when it is 3.
TEST_P(RewardRules, CreditAndUnlockAsTheHudsRulesSay) {
    const RewardCase& c = GetParam();
    // The level started here just gets the scene running; the next two lines replace it with the
    // row's levels.
    start_level(c.mode, c.mode == 4 ? 2 : 0, {c.hud});
    GameStarter::instance->level_no = c.played;
    GameManager1::level_no = c.chosen;
    // This has to follow start_level, which writes the mode's level key itself. Done earlier, a
    // row's level_no of 2 would be overwritten with 0 in mode 1.
    for (const auto& [key, value] : c.before) store().set_int(key.c_str(), value);
    LevelHud& hud = hud_at(h, c.hud);
    switch (c.action) {
        case Action::Next:
            hud.next_btn_pressed();
            break;
        case Action::NextPark:
            // next_park_level is reached through the concrete class, so the HUD is tried as each
            // of the two types. Rows with NextPark use /HUD or /HUDParking.
            if (auto* day = dynamic_cast<ingamegui*>(&hud)) day->next_park_level();
            if (auto* night = dynamic_cast<ingameguiParking*>(&hud)) night->next_park_level();
            break;
        case Action::SetValue:
            hud.set_value();
            break;
    }
    for (const auto& [key, value] : c.after) EXPECT_EQ(store().get_int(key.c_str()), value) << key;
    // Exactly one sound is wanted, so a missing credit sound and a doubled one both fail.
    EXPECT_EQ(engine::testing::heard(h, "sounds/coin.wav").size(), 1u) << "the credit is heard";
    EXPECT_EQ(engine::testing::heard(h, "sounds/coin.wav").size(), 1u) << "the credit is heard";
    if (c.loader_scene >= 0) {
        // The expected index is the gameplay scene of the same mode, as in open_level: 2 for mode
        // 4, 4 for mode 3 and 3 for mode 1.
        EXPECT_EQ(h.component<Loading>("/Canvas/Loading").scen_index, c.loader_scene);
    }
}

// Rewards of the fixture HUDs by level n: 100 + 50 n (100, 150, 200, 250, ...). Coins start at
// 100.
INSTANTIATE_TEST_SUITE_P(
    Huds, RewardRules,
    ::testing::Values(RewardCase{"day_next_park_grows_the_unlock_count_whatever_was_played",
                                 "/HUD",
                                 4,
                                 0,
                                 0,
                                 {{"Parking_level", 5}},
                                 Action::NextPark,
                                 {{"coins", 200}, {"Parking_level", 6}, {"parking_level", 1}},
                                 2},
                      RewardCase{"day_set_value_caps_at_31",
                                 "/HUD",
                                 4,
                                 2,
                                 40,
                                 {{"Parking_level", 35}},
                                 Action::SetValue,
                                 {{"coins", 300}, {"Parking_level", 31}},
                                 -1},
                      RewardCase{"day_set_value_leaves_a_count_above_the_chosen_level",
                                 "/HUD",
                                 4,
                                 2,
                                 3,
                                 {{"Parking_level", 35}},
                                 Action::SetValue,
                                 {{"Parking_level", 35}},
                                 -1},
                      RewardCase{
                          "day_next_in_mode_1_unlocks_mode_2_when_the_stored_level_was_played",
                          "/HUD",
                          1,
                          2,
                          2,
                          {{"level_no", 2}, {"Parking_level_mode2", 4}},
                          Action::Next,
                          {{"coins", 300}, {"Parking_level_mode2", 5}, {"level_no", 3}},
                          3},
                      RewardCase{"day_next_in_mode_1_after_a_replay_unlocks_nothing",
                                 "/HUD",
                                 1,
                                 1,
                                 1,
                                 {{"level_no", 3}, {"Parking_level_mode2", 4}},
                                 Action::Next,
                                 {{"Parking_level_mode2", 4}, {"level_no", 2}},
                                 3},
                      RewardCase{"night_set_value_caps_unlock_level_at_26",
                                 "/HUDParking",
                                 1,
                                 0,
                                 30,
                                 {{"unlock_level", 30}},
                                 Action::SetValue,
                                 {{"coins", 200}, {"unlock_level", 26}},
                                 -1},
                      RewardCase{"night_next_raises_unlock_level_from_what_it_read",
                                 "/HUDParking",
                                 1,
                                 1,
                                 1,
                                 {{"unlock_level", 30}},
                                 Action::Next,
                                 {{"unlock_level", 31}, {"level_no", 2}},
                                 3},
                      RewardCase{"night_next_park_raises_both_parking_keys",
                                 "/HUDParking",
                                 4,
                                 2,
                                 2,
                                 {{"Parking_level", 7}, {"parking_level", 2}},
                                 Action::NextPark,
                                 {{"Parking_level", 8}, {"parking_level", 3}},
                                 2},
                      RewardCase{"snow_next_goes_past_the_highest_unlocked",
                                 "/HUDSnow",
                                 3,
                                 3,
                                 8,
                                 {{"snowunlock_level", 8}},
                                 Action::Next,
                                 {{"coins", 350}, {"snowunlock_level", 9}, {"snow_level", 9}},
                                 4},
                      RewardCase{"snow_set_value_caps_at_26",
                                 "/HUDSnow",
                                 3,
                                 0,
                                 27,
                                 {{"snowunlock_level", 27}},
                                 Action::SetValue,
                                 {{"snowunlock_level", 26}},
                                 -1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

namespace {

// start, win and fail are parameter names of the GamePlay event. In rows where they are all
// nullptr the list of sent parameters must be empty, so value is never compared.
struct EventCase {
    const char* hud;
    int mode;
    const char* start;  // nullptr: no event at that moment
    const char* win;
    const char* fail;
    int value;  // stored level_no 1, parking_level 2, snow_level 0
};

class HudEvents : public GameFixture, public ::testing::WithParamInterface<EventCase> {};

}  // namespace

// The three level keys hold different numbers so that the value sent reveals which key was read: 1
// for mode 1, 2 for mode 4 and 0 for mode 3.
TEST_P(HudEvents, SendTheModesParameterWithTheStoredLevel) {
    const EventCase& c = GetParam();
    store().set_int("level_no", 1);
    store().set_int("parking_level", 2);
    store().set_int("snow_level", 0);
    store().set_int("mode", c.mode);
    // The level start is not part of this: a scene with only the HUD and its panels.
    h.world().scenes().load_scene_now(c.mode == 3 ? 4 : 2);
    // Clearing after the scene load and before the HUD is switched on leaves the HUD's own events
    // to be counted, its start event included.
    analytics::clear();
    h.object(c.hud).set_active(true);
    h.tick();
    LevelHud& hud = hud_at(h, c.hud);
    // Failing and winning are called on the same HUD in one run, so the first must not suppress
    // the second.
    hud.fail_game();
    hud.Win_game();
    std::vector<std::string> sent;
    for (const auto& e : analytics::events()) {
        EXPECT_EQ(e.name, "GamePlay");
        for (const auto& [parameter, value] : e.parameters) {
            sent.push_back(parameter);
            EXPECT_EQ(value, c.value) << parameter;
        }
    }
    std::vector<std::string> expected;
    // The order is that of the calls above, start, fail, win, and not that of the fields.
    // Comparing whole lists also catches repeated or extra parameters.
    for (const char* p : {c.start, c.fail, c.win})
        if (p) expected.emplace_back(p);
    EXPECT_EQ(sent, expected);
}

// Several rows pair a HUD with a mode it does not report for, such as /HUDSnow in mode 1, and
// expect silence. The snow HUD in mode 3 reports a win and a failure but no start.
INSTANTIATE_TEST_SUITE_P(
    EachHudAndMode, HudEvents,
    ::testing::Values(
        EventCase{"/HUD", 1, "M1_LevelStart", "M1_LevelWin", "M1_LevelFailed", 1},
        EventCase{"/HUD", 4, "M1_LevelStart", "M1_LevelWin", "M1_LevelFailed", 2},
        EventCase{"/HUD", 2, nullptr, nullptr, nullptr, 0},
        EventCase{"/HUD", 3, nullptr, nullptr, nullptr, 0},
        EventCase{"/HUDParking", 1, "M1_LevelStart", "M1_LevelWin", "M1_LevelFailed", 1},
        EventCase{"/HUDParking", 4, "M1_LevelStart", "M1_LevelWin", "M1_LevelFailed", 2},
        EventCase{"/HUDParking", 3, nullptr, nullptr, nullptr, 0},
        EventCase{"/HUDSnow", 3, nullptr, "M3_LevelWin", "M3_LevelFailed", 0},
        EventCase{"/HUDSnow", 1, nullptr, nullptr, nullptr, 0},
        EventCase{"/HUDSnow", 4, nullptr, nullptr, nullptr, 0}),
    [](const auto& param_info) {
        // Test names may hold letters, digits and underscores, so + 1 skips the leading slash:
        // "/HUDParking" in mode 4 gives HUDParking_mode4. HUD and mode together must stay unique
        // in the table.
        return std::string(param_info.param.hud + 1) + "_mode" +
               std::to_string(param_info.param.mode);
    });

TEST_F(GameFixture, ControlSchemeButtonsMarkStoreAndSwitchThePackage) {
    // Stored before the level starts, so the HUD has to pick up the saved scheme by itself, with
    // no button pressed.
    store().set_int("controls", 1);
    start_level(4, 2, {"/HUD"});
    EXPECT_TRUE(shown("/Canvas/Marks/M1"));
    EXPECT_FALSE(shown("/Canvas/Marks/M0"));
    EXPECT_EQ(drive::settings().mobile_controller(), drive::ControlScheme::SteeringWheel);
    auto& hud = h.component<ingamegui>("/HUD");
    hud.control_btn_pressed(2);
    EXPECT_EQ(store().get_int("controls"), 2);
    EXPECT_EQ(drive::settings().mobile_controller(), drive::ControlScheme::Tilt);
    EXPECT_TRUE(shown("/Canvas/Marks/M2"));
    hud.control_btn_pressed(0);
    EXPECT_EQ(drive::settings().mobile_controller(), drive::ControlScheme::TouchButtons);
    // The scheme before this was 0, so an unchanged store reads 0 and the mark M0 stays on.
    hud.control_btn_pressed(7);
    EXPECT_EQ(store().get_int("controls"), 0) << "an unknown scheme changes nothing";
    EXPECT_TRUE(shown("/Canvas/Marks/M0"));
}

TEST_F(GameFixture, PauseAndResumeStopTimeAndRestoreTheSirenFlag) {
    // Both HUDs are switched on, but pausing and resuming go through the parking one, whose
    // handling of the vehicle's sound is checked here.
    start_level(1, 0, {"/HUD", "/HUDParking"});
    auto& night = h.component<ingameguiParking>("/HUDParking");
    night.paused_btn_pressed();
    EXPECT_FALSE(GameManager1::is_sound_playing);
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    EXPECT_TRUE(shown("/Canvas/Pause"));
    EXPECT_FALSE(shown("/Bus/All Audio Sources")) << "this HUD silences the vehicle";
    night.resume_btn_pressed();
    EXPECT_TRUE(GameManager1::is_sound_playing);
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_TRUE(shown("/Canvas/InGame"));
    EXPECT_TRUE(shown("/Bus/All Audio Sources"));
    EXPECT_FALSE(shown("/Canvas/LevelNo")) << "the level number hidden by pause stays hidden";
}

TEST_F(GameFixture, ContinueOfferStopsTimeAndReviveRefillsTheBars) {
    start_level(4, 2, {"/HUD"});
    auto& hud = h.component<ingamegui>("/HUD");
    // No frame is run between the calls and the checks, so stopping and restarting time must
    // happen inside the calls themselves.
    hud.resume_me();
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    EXPECT_FALSE(GameManager1::is_start_game);
    hud.ads_vatach_revive();
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    // A fill amount of 1 is a full bar, for both the petrol and the other gauge.
    EXPECT_FLOAT_EQ(h.component<engine::ui::Image>("/Canvas/InGame/Petrol").fill_amount(), 1.0f);
    EXPECT_FLOAT_EQ(h.component<engine::ui::Image>("/Canvas/InGame/Fill").fill_amount(), 1.0f);
    EXPECT_TRUE(GameManager1::is_start_game);
}

TEST_F(GameFixture, ReviveBringsBackTheVehicleItsSoundAndPlayableTime) {
    start_level(4, 2, {"/HUD"});
    // Leaves a tenth of a second on the level timer, so the half second that follows runs it out
    // and fails the level.
    Timer::instance->StartTime = 0.1f;
    h.tick_seconds(0.5);
    // These two are assertions because the rest means nothing unless the level has failed and the
    // vehicle is gone.
    ASSERT_TRUE(shown("/Canvas/Fail"));
    ASSERT_EQ(h.world().find_with_tag("Player"), nullptr);
    h.object("/Canvas/Revive").set_active(true);
    // The revive screen needs a frame after it is switched on before the fail panel is expected to
    // be hidden.
    h.tick();
    EXPECT_FALSE(shown("/Canvas/Fail")) << "the revive screen takes over";
    h.component<riveve_ads>("/Canvas/Revive").revive_again();
    EXPECT_FALSE(shown("/Canvas/Revive"));
    EXPECT_TRUE(shown("/Canvas/InGame"));
    EXPECT_NE(h.world().find_with_tag("Player"), nullptr);
    EXPECT_TRUE(shown("/Music1"));
    EXPECT_FLOAT_EQ(Timer::instance->StartTime, 30.0f);
    // Had the timer stayed run down, the level would fail again at once; a further second of play
    // shows that the 30 seconds count.
    h.tick_seconds(1);
    EXPECT_FALSE(shown("/Canvas/Fail")) << "the revived level plays on";
}

TEST_F(GameFixture, ValueLabelsShowStoredCounts) {
    start_level(4, 2, {"/HUD"});
    auto& label = h.component<show_value>("/Canvas/Coins");
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Coins").text, "100");
    store().set_int("coins", 40);
    // The store alone does not refresh the text here: the test calls calculate_values after
    // changing a count or the kind of value shown.
    label.calculate_values();
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Coins").text, "40");
    label.em_value = show_value::Values::Airstrike;
    label.calculate_values();
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Coins").text, "20");
    // The label must show the new count straight after the reward, with no call to
    // calculate_values from the test.
    label.reward_complete();
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Coins").text, "40");
    // The number is cast in, bypassing the named values, and the text must still read 40
    // afterwards.
    label.em_value = static_cast<show_value::Values>(5);
    label.calculate_values();
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Coins").text, "40");
    EXPECT_TRUE(h.log().has(game::log_items::revive_without_ad));
}
