// The physics step with many bodies and as many trigger volumes, each body inside a volume of
// its own (so each overlaps about one), and the trigger pass on its own. Bodies either spin in
// place or shuttle to and fro, which makes Box2D move their broad-phase proxies every few
// steps. The pass should grow about linearly with the count.
#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"

namespace {

enum class Motion { Spin, Shuttle };

constexpr float kShuttleSpeed = 0.5f;
// Steps per leg of a shuttle: 1 m each way, inside a 3 m volume with a 0.5 m circle.
constexpr int kShuttleSteps = 100;

// Volumes 3 m square on a 10 m grid and a body with a 0.5 m circle in each. Components are
// added to inactive objects so each fixture is made once, with its final fields.
void build_yard(engine::testing::Harness& h, int count, bool kinematic, Motion motion) {
    engine::World& world = h.world();
    const int side = static_cast<int>(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at(float(i % side) * 10.0f, 0, float(i / side) * 10.0f);
        engine::Object& volume = world.create_object("Volume" + std::to_string(i));
        volume.set_active(false);
        volume.transform().set_position(at);
        auto& box = volume.add_component<engine::BoxCollider>();
        box.set_size({3, 1, 3});
        box.set_trigger(true);
        volume.set_active(true);

        engine::Object& car = world.create_object("Car" + std::to_string(i));
        car.set_active(false);
        car.transform().set_position(at + glm::vec3(-0.5f, 0, 0));
        auto& body = car.add_component<engine::RigidBody>();
        body.set_kinematic(kinematic);
        body.set_angular_drag(0);
        if (motion == Motion::Spin)
            body.set_angular_velocity(1.0f);
        else
            body.set_velocity({kShuttleSpeed, 0, 0});
        car.add_component<engine::CircleCollider>();
        car.set_active(true);
    }
    h.set_delta(engine::Time::kFixedDelta);
    engine::testing::step_physics(h, 2);  // every pair has entered
}

void reverse_all(engine::PhysicsWorld& physics) {
    for (b2Body* b = physics.box2d_world().GetBodyList(); b; b = b->GetNext())
        b->SetLinearVelocity(-b->GetLinearVelocity());
}

void PhysicsStep(benchmark::State& state, bool kinematic, Motion motion) {
    engine::testing::Harness h;
    const int count = static_cast<int>(state.range(0));
    build_yard(h, count, kinematic, motion);
    engine::PhysicsWorld& physics = engine::testing::physics_of(h);
    const auto steps_before = physics.step_count();
    int step = 0;
    // One frame of one fixed step.
    for (auto _ : state) {
        h.world().tick(engine::Time::kFixedDelta);
        if (motion == Motion::Shuttle && ++step % kShuttleSteps == 0) reverse_all(physics);
    }
    if (physics.step_count() - steps_before != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a frame did not run exactly one fixed step");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(PhysicsStep, spinning_kinematic, true, Motion::Spin)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, spinning_dynamic, false, Motion::Spin)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, shuttling_kinematic, true, Motion::Shuttle)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The pass alone. Quiet: nothing moves, every pair stays. Moving: before each pass Box2D alone
// advances the shuttling bodies a step (untimed), so the pass sees what a real step leaves.
void TriggerPass(benchmark::State& state, Motion motion) {
    engine::testing::Harness h;
    const int count = static_cast<int>(state.range(0));
    build_yard(h, count, true, motion);
    engine::PhysicsWorld& physics = engine::testing::physics_of(h);
    int step = 0;
    for (auto _ : state) {
        if (motion == Motion::Shuttle) {
            state.PauseTiming();
            physics.box2d_world().Step(float(engine::Time::kFixedDelta), 8, 3);
            if (++step % kShuttleSteps == 0) reverse_all(physics);
            state.ResumeTiming();
        }
        physics.update_triggers();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(TriggerPass, quiet, Motion::Spin)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TriggerPass, moving, Motion::Shuttle)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
