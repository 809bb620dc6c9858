/*
 * Checks collider shapes through what they touch: a polygon's exact outline, a child shape under a
 * moving body, and bad shapes from content or code. ContactCounter components count trigger enters
 * and exits, and the tests move a probe or step physics before reading them. Bad values in a scene
 * stop the load with an exception, while a bad polygon set at run time is logged and leaves the
 * collider without a shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content_error.h"
#include "engine/physics/physics_log_items.h"
#include "engine/physics/polygon_collider.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "tests/physics/contact_counter.h"

using engine::testing::Harness;
using engine::testing::move_to;
using engine::testing::step_physics;
using physics_test::ContactCounter;

namespace {

// A right triangle trigger with its corner at the origin, legs 4 m along +x and +z, and a small
// kinematic probe far off.
constexpr const char* kTriangleAndProbe = R"({"name": "Yard", "objects": [
  {"name": "Zone", "components": [
    {"type": "PolygonCollider", "fields": {"is_trigger": true,
                                           "points": [[0, 0], [4, 0], [0, 4]]}},
    {"type": "ContactCounter"}]},
  {"name": "Probe", "transform": {"position": [-10, 0, 0]}, "components": [
    {"type": "RigidBody", "fields": {"is_kinematic": true}},
    {"type": "CircleCollider", "fields": {"radius": 0.2}},
    {"type": "ContactCounter"}]}
]})";

class Colliders : public ::testing::Test {
protected:
    // Scenes name ContactCounter as a component type, so it has to be registered before they load.
    void SetUp() override { physics_test::register_test_components(); }
};

}  // namespace

TEST_F(Colliders, PolygonTriggerOverlapsByItsExactShape) {
    Harness h;
    h.load_scene(kTriangleAndProbe);
    auto& zone = h.component<ContactCounter>("/Zone");
    // The long side is the line x + z = 4. The probe's centre adds up to 2 here, well inside.
    move_to(h, "/Probe", {1, 0, 1});
    EXPECT_EQ(zone.trigger_enter, 1);
    // Inside the triangle's bounds but beyond its long side.
    move_to(h, "/Probe", {3, 0, 3});
    EXPECT_EQ(zone.trigger_exit, 1);
    // 0.5 + 3 = 3.5 is inside again, so this counts as a second enter.
    move_to(h, "/Probe", {0.5f, 0, 3});
    EXPECT_EQ(zone.trigger_enter, 2);
}

TEST_F(Colliders, BadShapesInContentFailAtTheirField) {
    // The component text starts with the quoted type name and runs on into its fields; the scene
    // below supplies the braces around it.
    struct Case {
        const char* component;
        const char* field;
        const char* expected;
    };
    // Points in messages are counted from 0: (1, 1) is point 2 of its list. The five-point star
    // turns the same way at every corner, so a test of the corners alone would accept it; it is
    // refused because its outline goes round more than once.
    const Case cases[] = {
        {R"("PolygonCollider", "fields": {"points": [[0, 0], [1, 0]]})", "points",
         "3 to 8 points of a convex polygon, not 2"},
        {R"("PolygonCollider", "fields": {"points": [[0,0],[1,0],[2,1],[2,2],[1,3],[0,3],
                                                        [-1,2],[-1,1],[-0.5,0.2]]})",
         "points", "not 9"},
        {R"("PolygonCollider", "fields": {"points": [[0, 0], [4, 0], [1, 1], [0, 4]]})", "points",
         "bends inward at point 2"},
        {R"("PolygonCollider", "fields": {"points": [[0, 0], [4, 0], [4, 0], [0, 4]]})", "points",
         "points 1 and 2 are the same"},
        {R"("PolygonCollider", "fields": {"points": [[0, 0], [2, 0], [4, 0], [0, 4]]})", "points",
         "flat"},
        {R"("PolygonCollider", "fields": {"points": [[0, 3], [2, -3], [-3, 1], [3, 1], [-2, -3]]})",
         "points", "more than once"},
        {R"("CircleCollider", "fields": {"radius": 0})", "radius", "a radius above 0"},
        {R"("BoxCollider", "fields": {"size": [1, 1, -2]})", "size", "a size above 0"},
        {R"("RigidBody", "fields": {"mass": 0})", "mass", "a mass above 0"},
        {R"("RigidBody", "fields": {"drag": -1})", "drag", "a drag of 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A new harness for each case, so a failed load leaves nothing behind for the next.
        Harness h;
        const std::string scene = R"({"name": "Bad", "objects": [{"name": "Thing", "components": [
            {"type": )" + std::string(c.component) +
                                  "}]}]}";
        try {
            h.load_scene(scene, "bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.location(), "/objects/0/components/0/fields/" + std::string(c.field));
            const std::string what = e.what();
            EXPECT_NE(what.find(": expected "), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

TEST_F(Colliders, BadPolygonSetAtRunTimeIsLoggedAndLeavesNoShape) {
    Harness h;
    h.load_scene(kTriangleAndProbe);
    auto& zone = h.component<ContactCounter>("/Zone");
    auto& polygon = h.component<engine::PolygonCollider>("/Zone");
    // Puts the probe inside the triangle first, so there is an overlap to lose.
    move_to(h, "/Probe", {1, 0, 1});
    // Points 1 and 2 are the same, the mistake that throws when it comes from a scene.
    polygon.set_points({{0, 0}, {4, 0}, {4, 0}, {0, 4}});
    EXPECT_TRUE(h.log().has(engine::log_items::collider_no_shape, "PolygonCollider on \"/Zone\""));
    step_physics(h, 1);
    EXPECT_EQ(zone.trigger_exit, 1) << "the overlap ended with the shape";
    // Without a shape there is nothing to enter, so the count stays at 1 although the probe has
    // not moved.
    step_physics(h, 2);
    EXPECT_EQ(zone.trigger_enter, 1);

    // A valid outline brings the shape back around the waiting probe, which counts as a new enter.
    polygon.set_points({{0, 0}, {4, 0}, {0, 4}});
    step_physics(h, 1);
    EXPECT_EQ(zone.trigger_enter, 2);
}

TEST_F(Colliders, ChildShapeFollowsItsPoseUnderTheBody) {
    Harness h;
    h.load_scene(R"({"name": "Yard", "objects": [
      {"name": "Post", "transform": {"position": [5, 0, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [1, 1, 1]}},
        {"type": "ContactCounter"}]},
      {"name": "Crane", "components": [{"type": "RigidBody", "fields": {"is_kinematic": true}}],
       "children": [{"name": "Hook", "components": [
          {"type": "CircleCollider", "fields": {"radius": 0.3}}]}]}
    ]})");
    auto& post = h.component<ContactCounter>("/Post");
    // The hook starts at the crane's origin, far from the post, which spans x from 4.5 to 5.5.
    step_physics(h, 2);
    EXPECT_EQ(post.trigger_enter, 0);
    // Only the child's local position changes and the crane's body stays where it is, so the shape
    // has to be placed again from its current pose.
    h.object("/Crane/Hook").transform().set_local_position({5, 0, 0});
    step_physics(h, 1);
    EXPECT_EQ(post.trigger_enter, 1);
    // Reparented away from the crane, it stands as a static collider: no body, no overlap.
    h.object("/Crane/Hook").set_parent(nullptr);
    step_physics(h, 1);
    EXPECT_EQ(post.trigger_exit, 1);
    // The post and the released hook.
    EXPECT_EQ(engine::testing::physics_of(h).static_collider_count(), 2u);
}
