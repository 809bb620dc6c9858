/*
 * Plays level 2 of mode 4 through its ways of ending and continuing: the bay wins, a red zone or
 * an expired clock fails, and an ad or a direct revive resumes a failed level. The tests place the
 * vehicle with drive_to, let frames run, then read the result from the visible panels, the time
 * scale, the stored settings, the analytics events and the log. Failure freezes game time, so
 * waits on the failure panel are ticked in real seconds. Ad behaviour comes from a simulated set
 * of networks that a test creates when it wants ads to be available.
 */
#include <optional>

#include "engine/physics/rigid_body.h"
#include "engine/reflect.h"
#include "game/hud/ingamegui.h"
#include "game/hud/riveve_ads.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Loading.h"
#include "game/state/Timer.h"
#include "game/state/game_log_items.h"
#include "game_fixture.h"
#include "platform/adsim/presenter.h"
#include "platform/analytics/analytics.h"
#include "tests/admediation/fake_ads.h"

namespace {

// Enters the same level for each test that needs one running; tests of a level that cannot be
// placed call open_level directly instead.
class ParkingLevel : public GameFixture {
protected:
    // Both the stored progress and the static level number are set before the scene starts.
    // Progress begins at 2 so that a win can be seen to raise it to 3.
    void start_parking_level() {
        store().set_int("Parking_level", 2);
        GameManager1::level_no = 2;  // the menu's Play copies the level here
        start_level(4, 2, {"/HUD"});
    }
    // A kinematic body is not moved by forces, which is how these tests recognise a vehicle the
    // game has stopped.
    bool held() { return vehicle().get_component<engine::RigidBody>()->is_kinematic(); }
};

}  // namespace

// Once the bay is reached the level is won: a pause then is refused (its panel would only sit
// under the success panel), and the win comes after the 5 s celebration all the same.
TEST_F(ParkingLevel, BayWinsFiveSecondsLaterRefusingAPauseAndNextCreditsAndUnlocks) {
    start_parking_level();
    ASSERT_NE(h.world().find("/ParkingLevel"), nullptr) << "level 2 of the scene is placed";
    // One frame has already been counted down by the time start_level returns, hence 90 s less one
    // delta.
    EXPECT_FLOAT_EQ(Timer::instance->StartTime, 90.0f - static_cast<float>(h.delta()));
    EXPECT_TRUE(shown("/Canvas/InGame"));

    drive_to({0, 0, 30});
    EXPECT_TRUE(held());
    EXPECT_TRUE(shown("/ParkingLevel/Cutscene"));
    EXPECT_FALSE(shown("/Canvas/Rcc"));
    EXPECT_FALSE(shown("/Canvas/InGame")) << "the pause button goes with the driving panel";

    h.component<ingamegui>("/HUD").paused_btn_pressed();
    EXPECT_FALSE(shown("/Canvas/Pause"));
    // An accepted pause would have frozen time, so a scale of 1 shows that the refusal came before
    // any of the pause took effect.
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_TRUE(h.log().has(game::log_items::pause_refused));
    // 4.9 s and then 0.2 s put the checks on either side of the 5 s mark: still hidden at 4.9,
    // shown by 5.1.
    h.tick_real_seconds(4.9);
    EXPECT_FALSE(shown("/Canvas/Success"));
    h.tick_real_seconds(0.2);
    EXPECT_TRUE(shown("/Canvas/Success"));
    EXPECT_FALSE(shown("/Canvas/Pause"));
    h.component<ingamegui>("/HUD").paused_btn_pressed();
    EXPECT_FALSE(shown("/Canvas/Pause")) << "nor over the success panel";
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Success/Coins").text, "200");
    // Mode 4 shares the "M1_" prefix with mode 1 in the mode table, so its events are looked up
    // under that name. The value sent is the level number.
    EXPECT_EQ(analytics::values_of("GamePlay", "M1_LevelWin"), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(store().get_int("coins"), 100) << "winning credits nothing by itself";

    // The reward is paid on leaving for the next level: the 200 shown on the panel is added to the
    // stored 100, giving 300.
    h.component<ingamegui>("/HUD").next_park_level();
    EXPECT_EQ(store().get_int("coins"), 300);
    // The two keys differ only in the case of their first letter: the mode table has
    // "Parking_level" as the unlock key and "parking_level" as the key of the chosen level. Both
    // must move to 3.
    EXPECT_EQ(store().get_int("Parking_level"), 3);
    EXPECT_EQ(store().get_int("parking_level"), 3);
    const Loading& loader = h.component<Loading>("/Canvas/Loading");
    EXPECT_EQ(loader.scen_index, 2);
    EXPECT_TRUE(loader.is_gamePlay);
    EXPECT_FLOAT_EQ(loader.waitTime, 1.0f);
    EXPECT_TRUE(shown("/Canvas/Loading"));

    EXPECT_TRUE(tick_until_scene_loaded(2));
}

TEST_F(ParkingLevel, EndZoneFailsWithOneInterstitialAtMostAndHidesTheVehicle) {
    start_parking_level();
    // Created before the failure, so that an interstitial is there to be shown when the zone is
    // entered.
    fake_ads::LiveAds ads;

    drive_to({30, 0, 0});
    EXPECT_TRUE(shown("/Canvas/Fail"));
    EXPECT_FALSE(shown("/Canvas/InGame"));
    EXPECT_EQ(h.world().find_with_tag("Player"), nullptr) << "the vehicle is hidden";
    EXPECT_FALSE(shown("/Music1")) << "the vehicle's sound object is hidden";
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    EXPECT_EQ(ads.interstitials_shown(), 1);

    // The first ad is closed and a new one loaded before failing again, so the count staying at 1
    // has to come from the game and not from a lack of ads. The failure itself is still reported,
    // giving two events.
    ads.close_and_reload();
    h.component<ingamegui>("/HUD").fail_game();
    EXPECT_EQ(ads.interstitials_shown(), 1) << "a second failure requests no second interstitial";
    EXPECT_EQ(analytics::values_of("GamePlay", "M1_LevelFailed").size(), 2u);
}

// The failure panel says what lost the level.
TEST_F(ParkingLevel, TheFailurePanelSaysWhatLostTheLevel) {
    // Looks the text up on each call, because the second start below replaces the scene and a kept
    // reference would outlive its object.
    const auto reason = [&] { return h.component<engine::ui::Text>("/Canvas/Fail/Reason").text; };
    start_parking_level();
    drive_to({30, 0, 0});
    ASSERT_TRUE(shown("/Canvas/Fail"));
    EXPECT_EQ(reason(), "You drove into a red zone.");

    start_parking_level();
    // Leaves 0.1 s on the clock, so the 0.5 s that follow run it out without ticking through the
    // whole level time.
    Timer::instance->StartTime = 0.1f;
    h.tick_seconds(0.5);
    ASSERT_TRUE(shown("/Canvas/Fail"));
    EXPECT_EQ(reason(), "Time's up! Park before the clock reaches 0.");
}

namespace {

// How the rewarded ad asked for on the failure panel goes.
struct ReviveCase {
    const char* name;
    bool core;     // the mediation core runs
    bool fills;    // its rewarded networks have an ad
    bool skipped;  // the player closes the ad early
    bool revived;  // the level plays on
    const char* notice;
};

class ReviveByAd : public ParkingLevel, public ::testing::WithParamInterface<ReviveCase> {};

}  // namespace

// Runs one failed level per case and compares panels, time scale and notice with the expected
// outcome. For example, "closed_early" shows one ad, yet the failure panel stays, time remains at
// 0 and the skipped notice appears.
TEST_P(ReviveByAd, ContinuesOnlyForAWatchedAdAndSaysWhyNot) {
    const ReviveCase& c = GetParam();
    start_parking_level();
    // Stays empty in the case without a mediation core, so the revive request there meets no
    // networks at all.
    std::optional<fake_ads::LiveAds> ads;
    if (c.core) {
        ads.emplace();
        // Both rewarded networks get the same settings, so the result does not depend on which of
        // them is asked first.
        for (const char* network : {"Admob rewarded", "Nimbo rewarded"}) {
            ads->networks[network].fills = c.fills;
            ads->networks[network].loaded = c.fills;
            if (c.skipped) ads->networks[network].outcome = adsim::ShowOutcome::skipped_after(0.3);
        }
    }
    drive_to({30, 0, 0});
    ASSERT_TRUE(shown("/Canvas/Fail"));
    if (adsim::presenter().showing()) adsim::presenter().close();  // the failure's interstitial

    auto& revive = h.component<riveve_ads>("/Canvas/Revive");
    revive.watch_ad_to_continue();
    revive.watch_ad_to_continue();  // a second tap while the ad plays asks for nothing more
    h.tick_real_seconds(2.5);

    if (ads) {
        // Summed over both networks, since either may serve the ad; the two taps above must still
        // add up to a single show.
        const int shows =
            ads->networks["Admob rewarded"].shows + ads->networks["Nimbo rewarded"].shows;
        EXPECT_EQ(shows, c.fills ? 1 : 0);
    }
    EXPECT_EQ(shown("/Canvas/InGame"), c.revived);
    EXPECT_EQ(shown("/Canvas/Fail"), !c.revived);
    EXPECT_FALSE(shown("/Canvas/Revive"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), c.revived ? 1.0f : 0.0f);
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Fail/Notice").text, c.notice);
    // A revived level has no failure panel left to ask from, so the repeat below applies to the
    // refused cases.
    if (c.revived) return;
    // Asking again is answered again: the button is never dead.
    h.component<engine::ui::Text>("/Canvas/Fail/Notice").text.clear();
    // The notice was emptied first, so finding the text again proves that this request wrote it
    // and that it is not left over from the first one.
    revive.watch_ad_to_continue();
    h.tick_real_seconds(2.5);
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Fail/Notice").text, c.notice);
    EXPECT_TRUE(shown("/Canvas/Fail"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReviveByAd,
                         ::testing::Values(ReviveCase{"watched", true, true, false, true, ""},
                                           ReviveCase{"no_ad_loaded", true, false, false, false,
                                                      riveve_ads::kNoAdText},
                                           ReviveCase{"no_mediation_core", false, false, false,
                                                      false, riveve_ads::kNoAdText},
                                           ReviveCase{"closed_early", true, true, true, false,
                                                      riveve_ads::kSkippedText}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// In a window a watched ad stays up until the player closes it: the level waits under it,
// with its time, and plays on only once the ad has gone.
TEST_F(ParkingLevel, AWatchedAdContinuesTheLevelOnlyOnceItIsClosed) {
    start_parking_level();
    fake_ads::LiveAds ads;
    drive_to({30, 0, 0});
    ASSERT_TRUE(shown("/Canvas/Fail"));
    if (adsim::presenter().showing()) adsim::presenter().close();  // the failure's interstitial
    // Switched after the interstitial is closed, so it affects the rewarded ad alone. It is set
    // back to headless below because the presenter is reached through a global accessor and not
    // owned by this test.
    adsim::presenter().set_headless(false);

    h.component<riveve_ads>("/Canvas/Revive").watch_ad_to_continue();
    h.tick_real_seconds(8);  // past the ad's whole run: the reward is granted, the panel stays
    EXPECT_TRUE(adsim::presenter().showing());
    EXPECT_FALSE(shown("/Canvas/InGame"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);

    adsim::presenter().close();
    // The checks wait for one tick after the close, which gives the game a frame in which to
    // resume.
    h.tick();
    adsim::presenter().set_headless(true);
    EXPECT_TRUE(shown("/Canvas/InGame"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_GT(Timer::instance->StartTime, 29.0f) << "none of the continue's time went under the ad";
}

TEST_F(ParkingLevel, ReviveAfterAnEndZoneFailurePlaysOnFromTheRespawnPoint) {
    start_parking_level();
    drive_to({30, 0, 0});
    ASSERT_TRUE(shown("/Canvas/Fail"));
    h.object("/Canvas/Revive").set_active(true);
    h.tick();
    // Calls the revive directly, without an ad, so the test covers the respawn alone. The second
    // that follows would bring another failure event if the vehicle were still in the zone.
    h.component<riveve_ads>("/Canvas/Revive").revive_again();
    h.tick_seconds(1);

    EXPECT_FALSE(shown("/Canvas/Fail")) << "the revived vehicle is out of the zone";
    EXPECT_EQ(analytics::values_of("GamePlay", "M1_LevelFailed").size(), 1u);
    EXPECT_LT(glm::distance(vehicle().transform().position(), glm::vec3(0, 0, 0)), 0.1f)
        << "back at the level's start, its respawn point";
    EXPECT_FALSE(held());
    drive_to({0, 0, 30});
    h.tick_real_seconds(5.1);
    EXPECT_TRUE(shown("/Canvas/Success")) << "the revived level can be won";
}

TEST_F(ParkingLevel, WithoutAnAdStarterEverythingElseProceeds) {
    start_parking_level();
    drive_to({30, 0, 0});
    EXPECT_TRUE(shown("/Canvas/Fail"));
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

// The vehicle enters the stop at -30, leaves to -10 and enters again, which adds 2 x 20 = 40 s.
// The three drive_to calls take nine frames in all, and that time is subtracted.
TEST_F(ParkingLevel, ExtraTimeStopAddsTwentySecondsOnEachEntry) {
    start_parking_level();
    const float before = Timer::instance->StartTime;
    drive_to({-30, 0, 0});
    drive_to({-10, 0, 0});
    drive_to({-30, 0, 0});
    const float elapsed = static_cast<float>(9 * h.delta());
    EXPECT_NEAR(Timer::instance->StartTime, before + 40.0f - elapsed, 1e-3f);
    // The stop looked for the vehicle when the level was placed, before the vehicle was: it has
    // none to freeze.
    EXPECT_FALSE(held());
    EXPECT_FALSE(shown("/Canvas/InGame/Controls"));
}

TEST_F(ParkingLevel, ALevelWithoutATemplateReturnsToTheMenu) {
    // A loaded scene holds a template for every level; one changed in code may not.
    open_level(4, 2, {"/HUD"});
    // The emptied slot and the requested level are both 3, so initial_level meets a missing
    // template and has to leave for the menu instead of placing anything.
    GameStarter& starter = *GameStarter::instance;
    starter.Levels[3] = {};
    starter.level_no = 3;
    starter.initial_level();
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Menu");
    EXPECT_TRUE(h.log().has(game::log_items::level_not_in_scene));
}

TEST_F(ParkingLevel, ExtraTimeStopAddsItsTimeWhenTheHudsControlListIsEmptiedInCode) {
    start_parking_level();
    // With no controls to hide, the stop must log the missing list and still add its 20 s, here
    // less the three frames of a single drive_to.
    h.component<ingamegui>("/HUD").disable_obj.clear();
    const float before = Timer::instance->StartTime;
    drive_to({-30, 0, 0});
    EXPECT_NEAR(Timer::instance->StartTime, before + 20.0f - static_cast<float>(3 * h.delta()),
                1e-3f);
    EXPECT_TRUE(h.log().has(game::log_items::scene_data_missing, "disable_obj"));
}

TEST_F(ParkingLevel, LevelNumbersAboveThirtyReturnToTheMenu) {
    // 31 is the first number past the 30 levels that the mode table gives mode 4.
    open_level(4, 31, {"/HUD"});
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Menu");
}
