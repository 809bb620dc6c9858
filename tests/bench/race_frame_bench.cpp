// One frame of a race once the opponent is released (the racing fixture scene: HUD, race start,
// track with its volumes, the player's car), with the opponent driving its laps and 50 traffic
// vehicles on a ring road of their own, against the same level with no actors (the opponent
// removed, no traffic). The finish line is switched off in both, so the opponent laps on and
// every frame is a racing frame. One frame is one fixed physics step.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "game/racing/RacingMode.h"
#include "game/registry/register_game.h"
#include "game/state/first_run_seeding.h"
#include "game/world/moving_car.h"
#include "platform/drive/ai_driver.h"

namespace {

constexpr int kTraffic = 50;
constexpr int kWaypoints = 100;

// A square ring road of 250 m sides, well away from the track, with a waypoint every 10 m and
// car k starting on waypoint 2k, so the cars are spread round it and never meet.
std::string traffic_ring() {
    std::string points;
    std::string children;
    for (int i = 0; i < kWaypoints; ++i) {
        const int side = i / 25;
        const float along = static_cast<float>(i % 25) * 10.0f;
        const float x = side == 0 ? along : side == 1 ? 250.0f : side == 2 ? 250.0f - along : 0.0f;
        const float z = side == 0 ? 0.0f : side == 1 ? along : side == 2 ? 250.0f : 250.0f - along;
        children += R"({"name": "W)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                    std::to_string(x) + ", 0, " + std::to_string(z) + "]}},\n";
        points += std::string(i ? ", " : "") + "\"/Traffic/W" + std::to_string(i) + "\"";
    }
    for (int k = 0; k < kTraffic; ++k)
        children += R"({"name": "Car)" + std::to_string(k) + R"(", "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}},
            {"type": "moving_car", "fields": {"start_point": )" +
                    std::to_string(2 * k) + R"(, "drons_moves_point": [)" + points + R"(],
                "explosion_particle": "templates/explosion.json",
                "explosion_sound": "sounds/click.wav"}}]})" +
                    (k + 1 < kTraffic ? ",\n" : "\n");
    return R"({"name": "Traffic", "transform": {"position": [200, 0, 200]}, "children": [)" +
           children + "]}";
}

// The racing scene played to the release of race 1, then with or without its actors.
void enter_race(engine::testing::Harness& h, bool opponent, bool traffic) {
    register_game_components();
    engine::assets().set_root(QD_TEST_DATA_DIR);
    seed_missing_keys();
    engine::settings().set_int("mode", 2);
    engine::settings().set_int("race_level", 1);
    h.world().scenes().set_build_list(
        engine::BuildList::load(std::string(QD_TEST_DATA_DIR) + "/racing_build.json"));
    h.set_delta(engine::Time::kFixedDelta);
    h.world().scenes().load_scene_now(3);
    for (int i = 0; i < 600; ++i) {
        h.tick();
        const engine::Object* placed = RacingMode::instance->AIClone.get();
        if (placed && placed->get_component<drive::AiDriver>()->enabled()) break;
    }
    RacingMode& race = *RacingMode::instance;
    race.temp_level->find_child("Finish")->set_active(false);
    if (traffic) {
        moving_car::stop_moving = true;
        h.world().instantiate(*h.make_template(traffic_ring(), "traffic_ring.json"));
    }
    if (!opponent) h.world().destroy(*race.AIClone);
    // Every car under way, the opponent past its first plan.
    h.tick(100);
}

void RaceFrame(benchmark::State& state, bool opponent, bool traffic) {
    engine::testing::Harness h;
    enter_race(h, opponent, traffic);
    if (opponent && !RacingMode::instance->AIClone) state.SkipWithError("no opponent");
    for (auto _ : state) h.world().tick(engine::Time::kFixedDelta);
}
BENCHMARK_CAPTURE(RaceFrame, opponent_and_50_traffic, true, true)->Unit(benchmark::kMicrosecond);
// The two parts of the difference, apart.
BENCHMARK_CAPTURE(RaceFrame, opponent_only, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RaceFrame, traffic_only, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RaceFrame, no_actors, false, false)->Unit(benchmark::kMicrosecond);

}  // namespace
