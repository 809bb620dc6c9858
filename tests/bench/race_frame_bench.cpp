// One frame of a race once the opponent is released, on a dressed track: the racing fixture
// scene (HUD, race start, the track with its finish line, checkpoint, brake zone and speed
// volume) plus the track's walls and kerbs as static colliders with renderers, props drawn
// beside it, and the player's car driven round an outer lane of the track by a computer driver.
// That level is measured with the opponent driving its laps and 50 traffic vehicles on a ring
// road of their own, and with no actors (the opponent removed, no traffic). The finish line is
// switched off in all, so the cars lap on and every frame is a racing frame. One frame is one
// fixed physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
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
#include "platform/drive/waypoint_route.h"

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

// The track's surroundings: a wall round the outside (x -12..42, z -27..87) and round the
// infield (x 8..22, z -5..65) in 10 m segments, kerbs at the bends' apexes and ends, and props
// (renderers only) along the outside.
std::string track_dressing() {
    std::string children;
    int n = 0;
    const auto box = [&](float x, float z, float sx, float sz, bool solid) {
        const int id = n++;
        children += std::string(id ? ",\n" : "") + R"({"name": "D)" + std::to_string(id) +
                    R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, " +
                    std::to_string(z) + R"(]}, "components": [
            {"type": "Renderer", "fields": {"material": "materials/wall.json", "size": [)" +
                    std::to_string(sx) + ", 1, " + std::to_string(sz) + "]}}" +
                    (solid ? R"(, {"type": "BoxCollider", "fields": {"size": [)" +
                                 std::to_string(sx) + ", 1, " + std::to_string(sz) + "]}}"
                           : std::string()) +
                    "]}";
    };
    // A wall of segments round a rectangle.
    const auto wall = [&](float x0, float z0, float x1, float z1) {
        for (float x = x0; x < x1; x += 10.0f) {
            const float w = std::min(10.0f, x1 - x);
            box(x + w / 2, z0, w, 0.5f, true);
            box(x + w / 2, z1, w, 0.5f, true);
        }
        for (float z = z0; z < z1; z += 10.0f) {
            const float w = std::min(10.0f, z1 - z);
            box(x0, z + w / 2, 0.5f, w, true);
            box(x1, z + w / 2, 0.5f, w, true);
        }
    };
    wall(-12, -27, 42, 87);
    wall(8, -5, 22, 65);
    for (const float z : {-10.0f, 0.0f, 60.0f, 70.0f}) {
        box(6.5f, z, 1.0f, 3.0f, true);
        box(23.5f, z, 1.0f, 3.0f, true);
    }
    box(15.0f, -12.0f, 3.0f, 1.0f, true);
    box(15.0f, 72.0f, 3.0f, 1.0f, true);
    for (int i = 0; i < 40; ++i)
        box(i % 2 ? -16.0f : 46.0f, -25.0f + 2.8f * static_cast<float>(i), 1.0f, 1.0f, false);
    return R"({"name": "TrackDressing", "children": [)" + children + "]}";
}

// The player's lane: the track's route 4 m further out (straights at x -4 and 34, bends of
// 19 m round the bends' centres), so it never shares a lane with the opponent.
std::string player_lane() {
    std::string points;
    const auto add = [&](float x, float z) {
        points += std::string(points.empty() ? "" : ", ") + "[" + std::to_string(x) + ", 0, " +
                  std::to_string(z) + "]";
    };
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12.0f;
        add(15.0f - 19.0f * std::cos(a), 60.0f + 19.0f * std::sin(a));
    }
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12.0f;
        add(15.0f + 19.0f * std::cos(a), -19.0f * std::sin(a));
    }
    return R"({"name": "PlayerLane", "components": [{"type": "WaypointRoute", "fields": {
        "closed": true, "points": [)" +
           points + "]}}]}";
}

// The racing scene played to the release of race 1, then with or without its actors.
drive::AiDriver& enter_race(engine::testing::Harness& h, bool opponent, bool traffic) {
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
    h.world().instantiate(*h.make_template(track_dressing(), "track_dressing.json"));
    engine::Object& lane = h.world().instantiate(*h.make_template(player_lane(), "lane.json"));
    engine::Object* player = h.world().find_with_tag("Player");
    if (!player) throw std::runtime_error("the race has no player's car");
    auto& driver = player->add_component<drive::AiDriver>();
    driver.max_speed = 60;
    driver.set_route(lane.get_component<drive::WaypointRoute>());
    if (traffic) {
        moving_car::stop_moving = true;
        h.world().instantiate(*h.make_template(traffic_ring(), "traffic_ring.json"));
    }
    if (!opponent) h.world().destroy(*race.AIClone);
    // Every car under way, the opponent past its first plan.
    h.tick(100);
    return driver;
}

void RaceFrame(benchmark::State& state, bool opponent, bool traffic) {
    engine::testing::Harness h;
    const drive::AiDriver& player = enter_race(h, opponent, traffic);
    if (opponent && !RacingMode::instance->AIClone) state.SkipWithError("no opponent");
    const double driven_before = player.progress();
    for (auto _ : state) h.world().tick(engine::Time::kFixedDelta);
    // Metres per frame the player's car made along its lane: a car stuck on a wall would show.
    state.counters["player_m_per_frame"] =
        (player.progress() - driven_before) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(RaceFrame, opponent_and_50_traffic, true, true)->Unit(benchmark::kMicrosecond);
// The two parts of the difference, apart.
BENCHMARK_CAPTURE(RaceFrame, opponent_only, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RaceFrame, traffic_only, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RaceFrame, no_actors, false, false)->Unit(benchmark::kMicrosecond);

}  // namespace
