#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "tests/physics/contact_counter.h"

using engine::RigidBody;
using engine::testing::Harness;
using engine::testing::physics_of;
using engine::testing::step_physics;
using physics_test::ContactCounter;

namespace {

// A kinematic car under a moved parent (so its world pose goes through the parent), and a
// trigger volume 4 m square at x = 10 on its path.
constexpr const char* kLane = R"({"name": "Lane", "objects": [
  {"name": "Volume", "transform": {"position": [10, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}}]},
  {"name": "Road", "transform": {"position": [1, 0, 0], "rotation": [0, 30, 0]}, "children": [
    {"name": "Car", "components": [
      {"type": "RigidBody", "fields": {"is_kinematic": true}},
      {"type": "BoxCollider", "fields": {"size": [1, 1, 2]}},
      {"type": "ContactCounter"}]}]}
]})";

// Finds the car fixture's proxy in the broad phase, to watch its fat bounds.
struct ProxyFinder {
    const b2BroadPhase* broad_phase;
    const b2Fixture* fixture;
    int32 found = -1;
    bool QueryCallback(int32 id) {
        if (static_cast<b2FixtureProxy*>(broad_phase->GetUserData(id))->fixture != fixture)
            return true;
        found = id;
        return false;
    }
};

const b2AABB& fat_bounds(Harness& h, const RigidBody& car) {
    const b2BroadPhase& bp = physics_of(h).box2d_world().GetContactManager().m_broadPhase;
    ProxyFinder finder{&bp, car.box2d_body()->GetFixtureList()};
    bp.Query(&finder, finder.fixture->GetAABB(0));
    return bp.GetFatAABB(finder.found);
}

bool same_box(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
}

}  // namespace

TEST(ScriptMove, KinematicBodyScriptedAlongAPathEndsEachStepOnItsPoseAndMeetsTriggers) {
    physics_test::register_test_components();
    Harness h;
    h.load_scene(kLane);
    auto& car = h.component<RigidBody>("/Road/Car");
    auto& counter = h.component<ContactCounter>("/Road/Car");
    engine::Transform& t = h.object("/Road/Car").transform();
    t.set_pose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    step_physics(h, 1);

    int reinserted = 0;
    b2AABB last = fat_bounds(h, car);
    // 20 m along x at 12.5 m/s, turning a little each step.
    for (int i = 1; i <= 80; ++i) {
        const glm::vec3 pose(0.25f * static_cast<float>(i), 0, 0);
        const glm::quat turn = glm::angleAxis(0.01f * static_cast<float>(i), glm::vec3(0, 1, 0));
        t.set_pose(pose, turn);
        const glm::vec3 scripted = t.position();
        const glm::quat scripted_turn = t.rotation();
        step_physics(h, 1);
        ASSERT_EQ(t.position(), scripted) << "step " << i;
        ASSERT_EQ(t.rotation(), scripted_turn) << "step " << i;
        const b2Vec2 at = car.box2d_body()->GetPosition();
        ASSERT_NEAR(at.x, scripted.x, 1e-4f) << "step " << i;
        ASSERT_NEAR(at.y, scripted.z, 1e-4f) << "step " << i;
        if (!same_box(fat_bounds(h, car), last)) ++reinserted;
        last = fat_bounds(h, car);
    }
    EXPECT_EQ(car.velocity(), glm::vec3(0.0f)) << "the sweep's velocity lasts one step";
    EXPECT_EQ(car.angular_velocity(), 0.0f);
    EXPECT_EQ(counter.trigger_enter, 1);
    EXPECT_EQ(counter.trigger_exit, 1);
    EXPECT_GT(counter.trigger_stay, 10);
    // Placed, each 0.25 m step leaves the 0.1 m margin of its bounds (80 re-insertions);
    // swept, Box2D stretches them ahead of the motion and keeps them for two steps or more.
    EXPECT_LE(reinserted, 45);

    // A jump farther than one step can sweep is a placement, exact in Box2D too.
    t.set_position({60, 0, 5});
    const glm::vec3 placed = t.position();
    step_physics(h, 1);
    EXPECT_EQ(t.position(), placed);
    EXPECT_EQ(car.box2d_body()->GetPosition(), b2Vec2(placed.x, placed.z));
}

TEST(ScriptMove, KinematicBodyWithItsOwnVelocityKeepsItOverAScriptMove) {
    Harness h;
    h.load_scene(R"({"name": "Flat", "objects": [{"name": "Cart", "components": [
        {"type": "RigidBody", "fields": {"is_kinematic": true}}, {"type": "CircleCollider"}]}]})");
    auto& cart = h.component<RigidBody>("/Cart");
    engine::Transform& t = h.object("/Cart").transform();
    cart.set_velocity({5, 0, 0});
    cart.set_angular_velocity(1.0f);
    step_physics(h, 1);
    t.set_position(t.position() + glm::vec3(0, 0, 0.5f));
    const glm::vec3 scripted = t.position();
    step_physics(h, 1);
    // The script's move, then the body's own 0.1 m of the step.
    EXPECT_NEAR(t.position().x, scripted.x + 0.1f, 1e-5f);
    EXPECT_NEAR(t.position().z, scripted.z, 1e-5f);
    EXPECT_NEAR(glm::distance(cart.velocity(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(cart.angular_velocity(), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::physics::yaw_of(t.rotation()), 0.04f, 1e-4f);
}
