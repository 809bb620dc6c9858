/*
 * Checks how RigidBody's settings and calls show up in the Box2D body behind it and in the
 * object's transform. Most scenes are put together as JSON by bodies_scene and body; a test then
 * sets a velocity, impulse or target, steps the physics and compares the result with plain
 * arithmetic at 0.02 s a step. Where the mapping of axes or angles matters, a value is written on
 * the engine's side and read on Box2D's, or the other way round.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"

using engine::RigidBody;
using engine::testing::Harness;
using engine::testing::physics_of;
using engine::testing::step_physics;

namespace {

// One object per entry: name, rigid body fields, collider (type and fields), position.
std::string bodies_scene(std::initializer_list<std::string> objects) {
    std::string list;
    // The comma goes before each entry but the first, since JSON allows none after the last.
    for (const auto& o : objects) list += (list.empty() ? "" : ",") + o;
    return R"({"name": "Flat", "objects": [)" + list + "]}";
}

// Makes one object at x = 0, so bodies given different z run in separate lanes when pushed along
// x. The text in fields goes inside the JSON braces written here, while collider is a whole
// component with its own.
std::string body(const std::string& name, const std::string& fields, float z,
                 const std::string& collider = R"({"type": "CircleCollider"})",
                 const std::string& rotation = "[0, 0, 0]") {
    return R"({"name": ")" + name + R"(", "transform": {"position": [0, 0, )" + std::to_string(z) +
           R"(], "rotation": )" + rotation +
           R"(}, "components": [{"type": "RigidBody", "fields": {)" + fields + "}}, " + collider +
           "]}";
}

float x_of(Harness& h, const char* path) {
    return h.object(path).transform().position().x;
}

}  // namespace

TEST(RigidBody, DragSetInContentOrAtRunTimeShortensTheCoast) {
    Harness h;
    h.load_scene(bodies_scene({body("Free", R"("drag": 0)", 0), body("Damped", R"("drag": 1)", 5),
                               body("Later", R"("drag": 0)", 10)}));
    // Later is loaded like Free and gets its drag only now, yet it must end where Damped does.
    h.component<RigidBody>("/Later").set_drag(1);
    for (const char* path : {"/Free", "/Damped", "/Later"})
        h.component<RigidBody>(path).set_velocity({4, 0, 0});
    step_physics(h, 50);
    EXPECT_NEAR(x_of(h, "/Free"), 4.0f, 1e-3f);
    // With a drag of 1 the speed falls to about 1/e within the second, so the coast is near 4 * (1
    // - 1/e) = 2.5 m.
    EXPECT_LT(x_of(h, "/Damped"), 3.0f);
    EXPECT_GT(x_of(h, "/Damped"), 2.0f);
    EXPECT_FLOAT_EQ(x_of(h, "/Later"), x_of(h, "/Damped"));
}

TEST(RigidBody, ImpulseMovesAHeavierBodySlowerWhateverItsShape) {
    Harness h;
    h.load_scene(
        bodies_scene({body("Small", R"("mass": 2)", 0,
                           R"({"type": "BoxCollider", "fields": {"size": [0.5, 1, 0.5]}})"),
                      body("Large", R"("mass": 2)", 10,
                           R"({"type": "CircleCollider", "fields": {"radius": 3}})")}));
    auto& small = h.component<RigidBody>("/Small");
    auto& large = h.component<RigidBody>("/Large");
    // The mass changes before the impulse, which is divided by the mass of that moment: 8 / 8 = 1
    // m/s, against 8 / 2 = 4 for the small body. Box2D works out mass from area and density, so
    // these very different shapes would give other speeds if the mass field did not win.
    large.set_mass(8);
    small.add_impulse({8, 0, 0});
    large.add_impulse({8, 0, 0});
    step_physics(h, 1);
    EXPECT_NEAR(small.velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(large.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(small.box2d_body()->GetMass(), 2.0f, 1e-5f);
    EXPECT_THROW(large.set_mass(0), std::invalid_argument);
}

TEST(RigidBody, SwitchingToKinematicStopsItAndBackKeepsItsMass) {
    Harness h;
    h.load_scene(bodies_scene({body("Cart", R"("mass": 4)", 0,
                                    R"({"type": "CircleCollider", "fields": {"radius": 2}})")}));
    auto& cart = h.component<RigidBody>("/Cart");
    cart.set_velocity({3, 0, 0});
    step_physics(h, 5);
    cart.set_kinematic(true);
    EXPECT_TRUE(cart.is_kinematic());
    EXPECT_EQ(cart.velocity(), glm::vec3(0.0f));
    const float stopped_at = x_of(h, "/Cart");
    step_physics(h, 10);
    EXPECT_FLOAT_EQ(x_of(h, "/Cart"), stopped_at);
    cart.add_impulse({40, 0, 0});
    step_physics(h, 1);
    EXPECT_FLOAT_EQ(x_of(h, "/Cart"), stopped_at) << "impulses do not move kinematic bodies";

    cart.set_kinematic(false);
    // 4 / 4 = 1 m/s also shows that the impulse of 40 was dropped rather than saved up, and that
    // the old 3 m/s did not return. Box2D recomputes mass from the shapes when a body changes
    // type, so the set mass has to be applied again after the switch.
    cart.add_impulse({4, 0, 0});
    step_physics(h, 1);
    EXPECT_NEAR(cart.velocity().x, 1.0f, 1e-4f) << "the mass is 4 kg again, not the shape's";
}

TEST(RigidBody, GroundPlaneMapsBox2DXAndYToWorldXAndZ) {
    Harness h;
    h.load_scene(R"({"name": "Flat", "objects": [{"name": "Cart",
        "transform": {"position": [1, 0.5, 2]},
        "components": [{"type": "RigidBody", "fields": {"is_kinematic": true}},
                       {"type": "CircleCollider"}]}]})");
    auto& cart = h.component<RigidBody>("/Cart");
    const auto& t = h.object("/Cart").transform();
    // Written straight to Box2D and read back from the transform: 3 m/s for 50 steps is 3 m, so x
    // goes from 1 to 4 and later z from 2 to 5, while the height stays 0.5.
    cart.box2d_body()->SetLinearVelocity(b2Vec2(3, 0));
    step_physics(h, 50);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(4, 0.5f, 2)), 0.0f, 1e-3f);
    cart.box2d_body()->SetLinearVelocity(b2Vec2(0, 3));
    step_physics(h, 50);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(4, 0.5f, 5)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(cart.velocity(), glm::vec3(0, 0, 3)), 0.0f, 1e-5f);

    cart.set_velocity({-1, 7, 0});
    EXPECT_EQ(cart.box2d_body()->GetLinearVelocity(), b2Vec2(-1, 0)) << "world y is dropped";
}

TEST(RigidBody, YawFollowsTheBox2DAngleConsistentlyWithForward) {
    for (float yaw : {0.0f, 90.0f, -45.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        Harness h;
        h.load_scene(bodies_scene(
            {body("Cart", R"("is_kinematic": true)", 0, R"({"type": "CircleCollider"})",
                  "[0, " + std::to_string(yaw) + ", 0]")}));
        auto& cart = h.component<RigidBody>("/Cart");
        const auto& t = h.object("/Cart").transform();
        // Local forward (+z) is the body's local +y.
        auto expect_forward_matches = [&] {
            const b2Vec2 ahead = cart.box2d_body()->GetWorldVector(b2Vec2(0, 1));
            EXPECT_NEAR(ahead.x, t.forward().x, 1e-4f);
            EXPECT_NEAR(ahead.y, t.forward().z, 1e-4f);
        };
        expect_forward_matches();

        // A positive yaw rate turns forward toward +x (from +z), a negative Box2D spin.
        const glm::vec3 before = t.forward();
        cart.set_angular_velocity(1.0f);
        EXPECT_FLOAT_EQ(cart.box2d_body()->GetAngularVelocity(), -1.0f);
        step_physics(h, 25);
        // 1 rad/s for 25 steps is 0.5 rad. The rate is in radians, while the yaw in the scene is
        // in degrees.
        const glm::vec3 turned = glm::angleAxis(0.5f, glm::vec3(0, 1, 0)) * before;
        EXPECT_NEAR(glm::distance(t.forward(), turned), 0.0f, 1e-3f);
        expect_forward_matches();
        EXPECT_NEAR(t.up().y, 1.0f, 1e-5f);
    }
}

TEST(RigidBody, DisabledBodyLeavesItsColliderStaticAndResumesWhenEnabled) {
    Harness h;
    h.load_scene(bodies_scene({body("Cart", R"("is_kinematic": true)", 0)}));
    auto& cart = h.component<RigidBody>("/Cart");
    engine::PhysicsWorld& physics = physics_of(h);
    cart.set_velocity({2, 0, 0});
    step_physics(h, 10);
    cart.set_enabled(false);
    EXPECT_EQ(physics.body_count(), 0u);
    EXPECT_EQ(physics.static_collider_count(), 1u);
    const float parked = x_of(h, "/Cart");
    step_physics(h, 10);
    EXPECT_FLOAT_EQ(x_of(h, "/Cart"), parked);

    cart.set_enabled(true);
    EXPECT_EQ(physics.static_collider_count(), 0u);
    // The velocity is not set again, so the 2 m/s from before the pause must have survived: 10
    // steps give 0.4 m.
    step_physics(h, 10);
    EXPECT_NEAR(x_of(h, "/Cart"), parked + 0.4f, 1e-4f);
}

TEST(RigidBody, MovePositionGetsThereInOneStep) {
    struct Case {
        bool kinematic;
        glm::vec3 target;  // the first is a sweep, the second too far for one
    };
    // Box2D by default moves a body at most 2 m in a step. The first target is sqrt(1.5 * 1.5 + 1
    // * 1) = 1.8 m away and fits; 30 m does not, so the body must be placed there, whether
    // kinematic or dynamic.
    for (const Case& c :
         {Case{true, {1.5f, 0, -1}}, Case{true, {30, 0, 0}}, Case{false, {30, 0, 0}}}) {
        SCOPED_TRACE(c.target.x);
        Harness h;
        h.load_scene(bodies_scene(
            {body("Cart", c.kinematic ? R"("is_kinematic": true)" : R"("mass": 1)", 0)}));
        auto& cart = h.component<RigidBody>("/Cart");
        cart.move_position(c.target);
        step_physics(h, 1);
        EXPECT_NEAR(glm::distance(h.object("/Cart").transform().position(), c.target), 0.0f, 1e-4f);
        EXPECT_EQ(cart.velocity(), glm::vec3(0.0f)) << "a move leaves no velocity behind";
        // Further steps would carry the body on if any of the move's speed were left.
        step_physics(h, 5);
        EXPECT_NEAR(x_of(h, "/Cart"), c.target.x, 1e-4f);
    }
}
