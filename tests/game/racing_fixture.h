// The racing fixture: the harness with the racing build list (build index 3 is the racing
// scene), frames of one physics step each, and steps to enter a race, reach its release and
// cross the finish line.
#pragma once

#include <optional>
#include <string>

#include "engine/scene_manager.h"
#include "game/racing/RacingMode.h"
#include "game/routes/FinishTrigger.h"
#include "game_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/car_controller.h"

// Frames of exactly one physics step each, so every moment of the race falls on a frame.
inline constexpr double kFrame = engine::Time::kFixedDelta;

// The racing fixture: build index 3 is the racing scene, whose fifteen races all run on the
// short oval of templates/race_track.json (the finish line just behind the grid, so a race is
// one lap). Race n pays 450 + 50 n coins.
class Racing : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        h.set_delta(kFrame);
        h.world().scenes().set_build_list(
            engine::BuildList::load(std::string(QD_TEST_DATA_DIR) + "/racing_build.json"));
        store().set_int("mode", 2);
        store().set_string("username", "Quarryman");
        store().set_int("setavater", 1);
    }

    // Loads the racing scene for the race and runs its first frame, from which the race's
    // moments are counted.
    void enter_race(int race) {
        store().set_int("race_level", race);
        analytics::clear();
        h.world().scenes().load_scene_now(3);
        h.tick();
        start_ = h.time().time();
    }

    RacingMode& race() { return *RacingMode::instance; }
    engine::Object* opponent() { return race().AIClone.get(); }
    drive::AiDriver& opponent_driver() { return *opponent()->get_component<drive::AiDriver>(); }
    drive::CarController& player_car() { return *vehicle().get_component<drive::CarController>(); }
    FinishTrigger& finish_line() {
        return *race().temp_level->find_child("Finish")->get_component<FinishTrigger>();
    }
    bool released() { return opponent() && opponent_driver().enabled(); }

    // Ticks to the release of the opponent.
    void run_to_release() {
        ASSERT_TRUE(tick_until([&] { return released(); }, 15));
    }
    // The scripted player: puts the car on the finish line beside the opponent's lane and ticks
    // to the physics step that sees it there. Returns the game time of the crossing.
    double player_crosses() {
        player_car().set_input({});
        vehicle().transform().set_position({-4, 0, 2});
        const bool seen = tick_until([&] { return finish_camera_shown(); }, 1);
        EXPECT_TRUE(seen) << "the finish line saw the player";
        return h.time().time();
    }
    bool finish_camera_shown() {
        return race().temp_level->find_child("Finish")->find_child("FinishCam")->active_self();
    }
    // Ticks until the opponent has crossed the line after its lap; the game time then.
    double opponent_crosses() {
        EXPECT_TRUE(tick_until([&] { return finish_line().isAI; }, 40)) << "the opponent's lap";
        return h.time().time();
    }
    std::size_t sent(const char* parameter) {
        return analytics::values_of("GamePlay", parameter).size();
    }

    // The game time of the first frame at which `happened` holds, ticking one frame at a time
    // for at most `seconds`.
    template <class Condition>
    std::optional<double> first_frame(Condition happened, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (happened()) return h.time().time();
            h.tick();
        }
        if (happened()) return h.time().time();
        return std::nullopt;
    }

    double start_ = 0;
};
