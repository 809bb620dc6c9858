/*
 * Drives a ball at a wall in a small scene and checks what the ContactCounters on both objects
 * heard. A test loads the scene into its own Harness, sets the ball's velocity and steps the
 * physics; it holds the counters by reference, so they show the new counts after each step. The
 * distances rest on a step of 0.02 s: at 5 m/s the ball covers 0.1 m a step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "tests/physics/contact_counter.h"

using engine::testing::Harness;
using engine::testing::step_physics;
using physics_test::ContactCounter;

namespace {

// A ball 3 m left of a wall whose near face is at x = -0.5, the wall being static, kinematic
// or itself a body.
std::string ball_and_wall(const std::string& wall_body) {
    // The text in wall_body lands just before the collider in the component list, so it must be
    // empty or end with a comma; an empty one leaves the wall without a body.
    return R"({"name": "Yard", "objects": [
      {"name": "Wall", "components": [)" +
           wall_body + R"(
        {"type": "BoxCollider", "fields": {"size": [1, 1, 4]}},
        {"type": "ContactCounter"}]},
      {"name": "Ball", "transform": {"position": [-3, 0.5, 0]}, "components": [
        {"type": "RigidBody", "fields": {"mass": 2}},
        {"type": "CircleCollider", "fields": {"radius": 0.5}},
        {"type": "ContactCounter"}]}
    ]})";
}

// Steps until the counter hears a collision enter; false when none comes in `limit` steps.
bool step_until_hit(Harness& h, const ContactCounter& c, int limit) {
    // The count is checked before each step, so stepping stops right after the first enter. A
    // counter that has already heard one makes this return true without a step.
    for (int i = 0; i < limit && c.collision_enter == 0; ++i) step_physics(h, 1);
    return c.collision_enter > 0;
}

class Collision : public ::testing::Test {
protected:
    // The scenes name ContactCounter as a component type, so it has to be registered before they
    // are loaded.
    void SetUp() override { physics_test::register_test_components(); }
};

}  // namespace

TEST_F(Collision, DynamicBodyHittingASolidEntersOnceAndExitsWhenTheyPart) {
    struct Case {
        const char* name;
        const char* wall_body;
        bool wall_has_body;
    };
    for (const Case& k :
         {Case{"static", "", false},
          Case{"kinematic", R"({"type": "RigidBody", "fields": {"is_kinematic": true}},)", true},
          Case{"dynamic", R"({"type": "RigidBody", "fields": {"mass": 1000}},)", true}}) {
        SCOPED_TRACE(k.name);
        Harness h;
        h.load_scene(ball_and_wall(k.wall_body));
        auto& ball = h.component<ContactCounter>("/Ball");
        auto& wall = h.component<ContactCounter>("/Wall");
        auto& body = h.component<engine::RigidBody>("/Ball");
        body.set_velocity({5, 0, 0});
        // The ball touches when its centre reaches x = -1, 2 m from its start, so after about 20
        // steps; 60 leaves room and still ends a run that misses.
        ASSERT_TRUE(step_until_hit(h, ball, 60));
        EXPECT_EQ(wall.collision_enter, 1);

        const engine::Collision& heard = ball.last_collision;
        EXPECT_EQ(heard.object, &h.object("/Wall"));
        EXPECT_EQ(heard.collider, h.object("/Wall").get_component<engine::Collider>());
        EXPECT_EQ(heard.rigid_body != nullptr, k.wall_has_body);
        EXPECT_NEAR(heard.relative_velocity.x, -5.0f, 0.05f)
            << "the wall's velocity less the ball's";
        EXPECT_NEAR(heard.point.x, -0.5f, 0.05f);
        EXPECT_NEAR(heard.point.z, 0.0f, 0.05f);
        EXPECT_NEAR(heard.point.y, 0.25f, 1e-4f) << "midway between the objects' heights";
        // Seen from the wall, the other body is the ball's and the relative velocity changes sign.
        EXPECT_EQ(wall.last_collision.rigid_body, &body);
        EXPECT_NEAR(wall.last_collision.relative_velocity.x, 5.0f, 0.05f);

        // Pressed against the wall, nothing new is heard.
        body.set_velocity({1, 0, 0});
        step_physics(h, 10);
        EXPECT_EQ(ball.collision_enter, 1);
        EXPECT_EQ(ball.collision_exit, 0);

        body.set_velocity({-5, 0, 0});
        step_physics(h, 5);
        EXPECT_EQ(ball.collision_exit, 1);
        EXPECT_EQ(wall.collision_exit, 1);
        EXPECT_EQ(ball.collision_enter, 1);
        EXPECT_EQ(ball.trigger_total(), 0);
    }
}

TEST_F(Collision, KinematicBodyPassesThroughStaticSolidsUnheard) {
    Harness h;
    h.load_scene(ball_and_wall(""));
    auto& body = h.component<engine::RigidBody>("/Ball");
    body.set_kinematic(true);
    body.set_velocity({10, 0, 0});
    step_physics(h, 50);
    // 10 m/s for 50 steps is 10 m, from x = -3 to about 7, well beyond the wall's far face at 0.5.
    EXPECT_GT(h.object("/Ball").transform().position().x, 6.0f);
    EXPECT_EQ(h.component<ContactCounter>("/Ball").total(), 0);
    EXPECT_EQ(h.component<ContactCounter>("/Wall").total(), 0);
}

TEST_F(Collision, DisablingAColliderEndsItsContactAtOnce) {
    Harness h;
    h.load_scene(ball_and_wall(""));
    auto& ball = h.component<ContactCounter>("/Ball");
    h.component<engine::RigidBody>("/Ball").set_velocity({5, 0, 0});
    ASSERT_TRUE(step_until_hit(h, ball, 60));
    h.object("/Wall").get_component<engine::Collider>()->set_enabled(false);
    // No step runs between the disabling and these checks, so the exits must be delivered inside
    // set_enabled.
    EXPECT_EQ(ball.collision_exit, 1);
    EXPECT_EQ(h.component<ContactCounter>("/Wall").collision_exit, 1);
    // The hit changed the ball's speed, so it is set again; 20 steps then carry it 2 m, from about
    // x = -1 to 1.
    h.component<engine::RigidBody>("/Ball").set_velocity({5, 0, 0});
    step_physics(h, 20);
    EXPECT_GT(h.object("/Ball").transform().position().x, 0.0f) << "nothing stops it now";
    EXPECT_EQ(ball.collision_exit, 1);
    EXPECT_EQ(ball.collision_enter, 1);
}
