/*
 * Plays whole races in the racing scene and checks what the game shows, places, stores and reports
 * at set moments. A test enters a race or stores a race number, lets the search present and place
 * an opponent, waits for the release, brings cars over the finish line and reads panels, tags, log
 * and analytics. Order matters: entering comes before the release, and the release before a
 * crossing. The store is shared with the game, so keys are set before the scene that reads them
 * loads.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/hud/RaceModeUI.h"
#include "game/racing/AISpeed.h"
#include "game/racing/OpponentSearching.h"
#include "game/racing/racing_log_items.h"
#include "game/state/GameManager1.h"
#include "game/state/Loading.h"
#include "game/world/ResetCarPosition.h"
#include "racing_fixture.h"

// Follows one race along its game-time line: the opponent is presented at 4.5 s, the versus panel
// comes 0.7 s later at 5.2, the opponent is placed 2 s after that at 7.2, and the release comes at
// 11.0. Each wait starts where the previous one ended, so the steps can't be reordered.
TEST_F(Racing, SearchPresentsPlacesAndReleasesOnTheTimelineWhateverThePlayerDoes) {
    enter_race(3);
    OpponentSearching& search = h.component<OpponentSearching>("/Canvas/Opponents");
    const std::string picture = "/Canvas/Opponents/List/AI" + std::to_string(search.index);
    EXPECT_TRUE(shown("/Canvas/Opponents"));
    EXPECT_TRUE(shown("/Canvas/Opponents/Searching"));
    EXPECT_FALSE(shown("/Canvas/Opponents/Versus"));
    EXPECT_FALSE(shown("/Canvas/InGame")) << "the driving panel waits for the release";
    EXPECT_TRUE(shown("/Canvas/RaceInfo"));
    EXPECT_TRUE(shown("/Canvas/GameTime"));
    EXPECT_FALSE(shown("/Canvas/CallPanel"));
    EXPECT_TRUE(shown("/Canvas/Opponents/Player1")) << "stored avatar 1";
    EXPECT_FALSE(shown("/Canvas/Opponents/Player0"));
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Opponents/PlayerName").text, "Quarryman");
    EXPECT_TRUE(GameManager1::is_start_game);

    const auto presented = first_frame([&] { return shown("/Canvas/Opponents/AIName"); }, 6);
    ASSERT_TRUE(presented);
    EXPECT_NEAR(*presented - start_, 4.5, 1e-6);
    EXPECT_FALSE(shown("/Canvas/Opponents/Searching"));
    EXPECT_TRUE(shown("/Canvas/Opponents/Selected"));
    EXPECT_FALSE(h.component<engine::Animator>("/Canvas/Opponents/List").enabled());
    EXPECT_EQ(h.component<engine::ui::Rect>(picture).anchored_position(), glm::vec2(0, 0));
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Opponents/AIName").text,
              search.AINames[static_cast<std::size_t>(search.index)]);
    for (int i = 0; i < 3; ++i) {
        if (i != search.index) {
            EXPECT_FALSE(shown(("/Canvas/Opponents/List/AI" + std::to_string(i)).c_str()));
        }
    }

    const auto versus = first_frame([&] { return shown("/Canvas/Opponents/Versus"); }, 2);
    ASSERT_TRUE(versus);
    EXPECT_NEAR(*versus - start_, 5.2, 1e-6);
    EXPECT_FALSE(shown("/Canvas/Opponents/Selected"));

    const auto placed = first_frame([&] { return opponent() != nullptr; }, 3);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(*placed - start_, 7.2, 1e-6);
    EXPECT_FALSE(shown("/Canvas/Opponents"));
    EXPECT_TRUE(shown("/Music1")) << "the sound of vehicle 1";
    EXPECT_FALSE(shown("/Music0"));
    ASSERT_TRUE(race().clone);
    EXPECT_EQ(race().clone->transform().position(), glm::vec3(-10, 0, 20));
    EXPECT_EQ(vehicle().transform().position(), glm::vec3(-4, 0, 8));
    const glm::vec3 grid = opponent()->transform().position();
    EXPECT_EQ(grid, glm::vec3(0, 0, 8));

    // The player floors it, pauses and resumes, and switches the lights during the intro: the
    // opponent stays on the grid. The pause stops game time, so the release is not moved.
    RaceModeUI& hud = *RaceModeUI::instance;
    player_car().set_input({.throttle = 1});
    h.tick(20);
    hud.paused_btn_pressed();
    // The wait is in real time because game time stands still during the pause; this second
    // therefore adds nothing to the 11.0 s expected for the release.
    h.tick_real_seconds(1);
    hud.resume_btn_pressed();
    hud.LightOn();
    player_car().set_input({.throttle = 1});
    const auto release = first_frame(
        [&] {
            // Checked inside the condition, so it runs on each frame polled and, standing before
            // the return, on the release frame too.
            EXPECT_EQ(opponent()->transform().position(), grid);
            return released();
        },
        5);
    ASSERT_TRUE(release);
    EXPECT_NEAR(*release - start_, 11.0, 1e-6);
    EXPECT_GT(vehicle().transform().position().z, 20) << "the player did drive";
    EXPECT_FALSE(race().clone) << "the intro is removed";
    EXPECT_TRUE(shown("/Canvas/InGame"));

    h.tick_seconds(2);
    EXPECT_GT(glm::length(opponent()->transform().position() - grid), 5) << "the opponent drives";
}

TEST_F(Racing, PausingDuringTheSearchHoldsTheSearchAndThePlacement) {
    enter_race(1);
    h.tick_seconds(2);
    RaceModeUI::instance->paused_btn_pressed();
    const double paused_at = h.time().real_time();
    // The pause falls 2 s into the search. Ten real seconds are longer than the whole 7.2 s up to
    // the placement, so a search counting real time would have presented and placed the opponent
    // by now.
    h.tick_real_seconds(10);
    EXPECT_FALSE(shown("/Canvas/Opponents/AIName"));
    EXPECT_EQ(opponent(), nullptr);
    RaceModeUI::instance->resume_btn_pressed();
    const auto presented = first_frame([&] { return shown("/Canvas/Opponents/AIName"); }, 6);
    ASSERT_TRUE(presented);
    EXPECT_NEAR(*presented - start_, 4.5, 1e-6) << "4.5 s of game time";
    // The 10 s of pause and the 2.5 s of search left make about 12.5 s of real time; 12.4 leaves a
    // margin for frame steps.
    EXPECT_GT(h.time().real_time() - paused_at, 12.4);
    const auto placed = first_frame([&] { return opponent() != nullptr; }, 3);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(*placed - start_, 7.2, 1e-6);
}

namespace {

// One order of crossing the line. The name becomes the suffix of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct ResultCase {
    const char* name;
    bool player_first;
};

class RaceResult : public Racing, public ::testing::WithParamInterface<ResultCase> {};

}  // namespace

// The result belongs to the player's crossing: whoever is first, the panel comes 4 s after the
// player is over the line. With the opponent one second ahead, that is 5 s after its own crossing.
// The opponent stops at the player's crossing when the player is first, and at its own otherwise.
TEST_P(RaceResult, ReachesTheHudOnceFourSecondsAfterThePlayersCrossing) {
    const bool player_first = GetParam().player_first;
    enter_race(5);
    run_to_release();
    double crossed = 0;
    if (player_first) {
        h.tick_seconds(3);
        crossed = player_crosses();
        EXPECT_FALSE(opponent_driver().enabled()) << "the opponent is stopped at once";
        EXPECT_TRUE(opponent()->get_component<engine::RigidBody>()->is_kinematic());
    } else {
        const double opponent_at = opponent_crosses();
        EXPECT_TRUE(opponent()->get_component<engine::RigidBody>()->is_kinematic());
        EXPECT_FALSE(opponent()->get_component<drive::CarController>()->enabled());
        EXPECT_TRUE(h.log().has(game::log_items::finish_crossed, "Trigger is: AI"));
        h.tick_seconds(1);
        crossed = player_crosses();
        EXPECT_NEAR(crossed - opponent_at, 1.0, 2 * kFrame);
    }
    engine::RigidBody& body = *vehicle().get_component<engine::RigidBody>();
    EXPECT_FLOAT_EQ(body.mass(), 5000);
    EXPECT_FLOAT_EQ(body.drag(), 1.5f);
    EXPECT_FLOAT_EQ(player_car().max_engine_volume(), 0);
    EXPECT_FLOAT_EQ(player_car().idle_engine_volume(), 0);
    EXPECT_FLOAT_EQ(player_car().min_engine_pitch(), 0);
    EXPECT_TRUE(shown("/RaceTrack/Finish/Particles"));

    // Half a second of real time rolling on, then held.
    h.tick_real_seconds(0.45);
    // 0.45 s is just short of the half second and the 0.1 s after it brings 0.55, so the two sets
    // of checks enclose the moment of the hold.
    EXPECT_TRUE(player_car().enabled());
    EXPECT_FALSE(body.is_kinematic());
    h.tick_real_seconds(0.1);
    EXPECT_FALSE(player_car().enabled());
    EXPECT_TRUE(body.is_kinematic());

    const char* result = player_first ? "/Canvas/Success" : "/Canvas/Fail";
    const auto reported =
        first_frame([&] { return shown("/Canvas/Success") || shown("/Canvas/Fail"); }, 5);
    ASSERT_TRUE(reported);
    EXPECT_NEAR(*reported - crossed, 4.0, 1e-6);
    EXPECT_TRUE(shown(result));
    EXPECT_EQ(h.world().find_with_tag("Player"), nullptr) << "the vehicle is hidden";
    EXPECT_FALSE(shown("/Music1"));
    EXPECT_FALSE(shown("/Canvas/InGame"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f) << "the racing HUD leaves time running";

    // Ten more seconds give a second report time to arrive; the counts of 1 and 0 then show that
    // the result was sent once and only for its own side.
    h.tick_seconds(10);
    EXPECT_EQ(sent("M2_LevelWin"), player_first ? 1u : 0u);
    EXPECT_EQ(sent("M2_LevelFailed"), player_first ? 0u : 1u);
    EXPECT_EQ(analytics::values_of("GamePlay", player_first ? "M2_LevelWin" : "M2_LevelFailed"),
              std::vector<std::int64_t>{5});
    if (player_first) {
        EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Success/Coins").text, "700");
    }
}

INSTANTIATE_TEST_SUITE_P(OrderOfCrossing, RaceResult,
                         ::testing::Values(ResultCase{"player_first_wins", true},
                                           ResultCase{"player_a_second_after_loses", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Racing, AnOpponentAloneAtTheLineReportsNothing) {
    enter_race(2);
    run_to_release();
    // Its lap, heeding the 40 km/h brake zone before the first bend (z 43 to 53).
    const drive::CarController& car = *opponent()->get_component<drive::CarController>();
    // Starts at 0, so the lower bound of 30 further down also fails if no frame at all was sampled
    // inside the zone.
    float fastest_in_zone = 0;
    float fastest = 0;
    ASSERT_TRUE(tick_until(
        [&] {
            const glm::vec3 at = opponent()->transform().position();
            // The back straight passes the same z range at x beyond 20, so the limit on x keeps
            // its speeds out of the zone's maximum.
            if (std::abs(at.x) < 7 && at.z > 43 && at.z < 53)
                fastest_in_zone = std::max(fastest_in_zone, car.speed_kmh());
            fastest = std::max(fastest, car.speed_kmh());
            return finish_line().isAI;
        },
        40));
    EXPECT_GT(fastest, 48.0f) << "faster than the zone elsewhere";
    EXPECT_LT(fastest_in_zone, 42.0f);
    EXPECT_GT(fastest_in_zone, 30.0f);
    h.tick_seconds(10);
    EXPECT_EQ(sent("M2_LevelWin") + sent("M2_LevelFailed"), 0u);
    EXPECT_FALSE(shown("/Canvas/Success"));
    EXPECT_FALSE(shown("/Canvas/Fail"));
    EXPECT_NE(h.world().find_with_tag("Player"), nullptr);
}

TEST_F(Racing, NextRunsTheRacesInOrderAndAfterTheLastGoesBackToTheMenu) {
    auto win_and_continue = [&] {
        run_to_release();
        player_crosses();
        ASSERT_TRUE(tick_until([&] { return shown("/Canvas/Success"); }, 5));
        ASSERT_TRUE(h.press("/Canvas/Success/Next"));
    };
    store().set_int("coins", 100);
    enter_race(14);
    win_and_continue();
    EXPECT_EQ(store().get_int("race_level"), 15);
    // The payout is added to the 100 coins stored at the start, so a win that replaced the balance
    // would fail here.
    EXPECT_EQ(store().get_int("coins"), 100 + 1150);
    ASSERT_TRUE(tick_until_scene_loaded(3));
    EXPECT_EQ(RaceModeUI::instance->level_no, 15);

    h.tick();
    win_and_continue();
    EXPECT_EQ(store().get_int("race_level"), 16);
    EXPECT_EQ(store().get_int("coins"), 100 + 1150 + 1200);
    const Loading& loader = h.component<Loading>("/Canvas/Loading");
    EXPECT_EQ(loader.scen_index, 1);
    EXPECT_FALSE(loader.is_gamePlay);
    // The progress bar fills over the 3 s wait before the menu comes.
    h.tick_real_seconds(1.5);
    EXPECT_EQ(h.world().scenes().active_scene_index(), 3);
    EXPECT_NEAR(h.component<engine::ui::Image>("/Canvas/Loading/Bar").fill_amount(), 0.5, 0.05);
    ASSERT_TRUE(tick_until_scene_loaded(1));

    // The race key now names no track: the race start sends the player back at once.
    h.log().clear();
    h.world().scenes().load_scene_now(3);
    EXPECT_TRUE(h.log().has(game::log_items::race_not_in_scene, "race 16"));
    EXPECT_FALSE(shown("/Canvas/Opponents"));
    ASSERT_TRUE(tick_until_scene_loaded(1));
}

TEST_F(Racing, ARaceWithoutATrackReturnsToTheMenuInsteadOfPlacingNothing) {
    // 0 is the unused index, 16 the one after the last race.
    for (const int race_no : {0, 16, 40, -1}) {
        SCOPED_TRACE(race_no);
        // Written to the store directly, since there is no race to enter. 40 lies far beyond the
        // last race and -1 before the first index, so both ends of the range are covered.
        store().set_int("race_level", race_no);
        h.world().scenes().load_scene_now(3);
        EXPECT_FALSE(shown("/Canvas/Opponents")) << "no search for a race that does not exist";
        ASSERT_TRUE(tick_until_scene_loaded(1));
        EXPECT_EQ(h.world().find_with_tag("AI"), nullptr);
        EXPECT_EQ(h.world().find_with_tag("Player"), nullptr);
    }
}

namespace {

// One setting of the volume and the maximum it should leave; 70 is what an opponent keeps when the
// volume ignores it.
struct SpeedCase {
    const char* name;
    float volume_speed;  // the track's volume on the back straight
    const char* opponent_tag;
    float max_speed;  // the opponent's maximum speed after passing it
};

class OpponentSpeed : public Racing, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

TEST_P(OpponentSpeed, SpeedVolumesSetTheMaximumOfTheOpponentOnly) {
    const SpeedCase& c = GetParam();
    enter_race(1);
    // The opponent does not exist until its placement at 7.2 s. Its tag and the volume's speed
    // have to change between that and the release, while it still stands on the grid.
    ASSERT_TRUE(tick_until([&] { return opponent() != nullptr; }, 8));
    race().temp_level->find_child("SpeedVolume")->get_component<AISpeed>()->Speed = c.volume_speed;
    opponent()->set_tag(c.opponent_tag);
    run_to_release();
    // Down the back straight: through the volume at z 55, the checkpoint at z 20 beyond it.
    ASSERT_TRUE(tick_until(
        [&] {
            // On the back straight z falls, so below 52 means the volume at 55 is behind it. The
            // limit on x is needed because the grid at z 8 already meets the first condition.
            return opponent()->transform().position().z < 52 &&
                   opponent()->transform().position().x > 20;
        },
        20));
    EXPECT_FLOAT_EQ(opponent_driver().max_speed_kmh(), c.max_speed);
    if (c.max_speed == 0) {
        h.tick_seconds(4);
        const glm::vec3 stopped = opponent()->transform().position();
        h.tick_seconds(2);
        EXPECT_LT(glm::length(opponent()->transform().position() - stopped), 0.05f);
        EXPECT_GT(stopped.z, 25) << "it stops before the checkpoint";
    } else {
        ASSERT_TRUE(tick_until([&] { return opponent()->transform().position().z < 17; }, 5));
        // Reached in the 55 and the untagged case, so the checkpoint is shown to react to an
        // opponent with or without the AI tag.
        EXPECT_EQ(ResetCarPosition::instance->currentSpawnPoint.get(),
                  race().temp_level->find_child("Checkpoint"))
            << "whatever passes a checkpoint moves the respawn point there";
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, OpponentSpeed,
                         ::testing::Values(SpeedCase{"new_maximum", 55, "AI", 55},
                                           SpeedCase{"zero_stops_the_opponent", 0, "AI", 0},
                                           SpeedCase{"untagged_is_ignored", 0, "Untagged", 70}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Racing, TheSearchDrawsAmongItsOpponentsAndShowsOnlyAStoredPlayerPicture) {
    // A stored picture number that matches none, and a search with a single opponent.
    for (const int avatar : {-1, 2}) {
        SCOPED_TRACE(avatar);
        store().set_int("race_level", 1);
        // The pictures are numbered 0 and 1, so -1 and 2 lie just outside on either side and
        // neither picture may be shown.
        store().set_int("setavater", avatar);
        h.world().scenes().load_scene_now(3);
        OpponentSearching& search = h.component<OpponentSearching>("/Canvas/Opponents");
        // Cut after the load and before the first tick, so the draw has to be made from what is
        // left. Both lists lose the same two entries, because one index is used for picture and
        // name.
        search.AIAvatar.erase(search.AIAvatar.begin(), search.AIAvatar.begin() + 2);
        search.AINames.erase(search.AINames.begin(), search.AINames.begin() + 2);
        h.tick();
        EXPECT_FALSE(shown("/Canvas/Opponents/Player0"));
        EXPECT_FALSE(shown("/Canvas/Opponents/Player1"));
        EXPECT_EQ(search.index, 0);
        h.tick_seconds(4.6);
        EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Opponents/AIName").text, "Slate");
    }
}
