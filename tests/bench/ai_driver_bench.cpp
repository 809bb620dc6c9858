// A physics step of 200 cars spread round the fixture loop, each driven by a computer driver,
// against a step of the same 200 cars held at a fixed input with no drivers; and the drivers'
// own work alone (200 decisions). The cars are on a layer that does not collide with itself, so
// they pass through each other as ghosts and the step's cost stays that of 200 cars.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/ground_plane.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_format.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/waypoint_route.h"

namespace {

constexpr int kCars = 200;
constexpr int kGhostLayer = 8;

// Loads the fixture with its car on the ghost layer (without its driver when `driven` is
// false) and copies the car round the route, one every length/kCars metres, facing along it.
std::vector<engine::Object*> build_field(engine::testing::Harness& h, bool driven) {
    drive::register_components();
    auto scene = engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/quarry_loop.json");
    for (auto& object : scene["objects"]) {
        if (object.value("name", std::string()) != "Car") continue;
        object["layer"] = kGhostLayer;
        auto& components = object["components"];
        if (!driven)
            for (auto it = components.begin(); it != components.end(); ++it)
                if (it->value("type", std::string()) == "AiDriver") {
                    components.erase(it);
                    break;
                }
    }
    engine::testing::physics_of(h).set_layers_collide(kGhostLayer, kGhostLayer, false);
    h.load_scene(scene.dump(), "quarry_loop.json");
    h.set_delta(engine::Time::kFixedDelta);

    engine::Object& first = h.object("/Car");
    const drive::RouteShape& shape = h.component<drive::WaypointRoute>("/Track").shape();
    std::vector<engine::Object*> cars{&first};
    for (int k = 1; k < kCars; ++k) {
        const std::size_t at = shape.size() * static_cast<std::size_t>(k) / kCars;
        const glm::vec2 p = shape.points[at];
        const glm::vec2 d = shape.points[shape.step(at, 1)] - p;
        cars.push_back(&h.world().instantiate(first, {p.x, 0.0f, p.y},
                                              engine::physics::yaw_rotation(std::atan2(d.x, d.y))));
    }
    if (!driven)
        for (engine::Object* car : cars)
            car->get_component<drive::CarController>()->set_input({0.6f, 0.0f, 0.15f, false});
    // Every car under way, every driver past its first plan.
    engine::testing::step_physics(h, 100);
    return cars;
}

void Step(benchmark::State& state, bool driven) {
    engine::testing::Harness h;
    build_field(h, driven);
    engine::PhysicsWorld& physics = engine::testing::physics_of(h);
    const auto steps_before = physics.step_count();
    for (auto _ : state) h.world().tick(engine::Time::kFixedDelta);
    if (physics.step_count() - steps_before != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a frame did not run exactly one fixed step");
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK_CAPTURE(Step, driven_cars, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Step, undriven_cars, false)->Unit(benchmark::kMicrosecond);

// The 200 drivers' decisions alone, between steps the benchmark does not time.
void Decisions(benchmark::State& state) {
    engine::testing::Harness h;
    std::vector<drive::AiDriver*> drivers;
    for (engine::Object* car : build_field(h, true))
        drivers.push_back(car->get_component<drive::AiDriver>());
    int calls = 0;
    for (auto _ : state) {
        for (drive::AiDriver* d : drivers) d->on_physics_step();
        if (++calls % 10 == 0) {
            state.PauseTiming();
            h.world().tick(engine::Time::kFixedDelta);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(Decisions)->Unit(benchmark::kMicrosecond);

}  // namespace
