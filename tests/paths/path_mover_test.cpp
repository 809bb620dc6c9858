/*
 * Checks a component that drives an object along a list of points at a fixed speed, with looping,
 * pausing, physics contacts and errors in its content. Scenes are put together from JSON pieces,
 * loaded with one frame to start the components, and then advanced in fixed physics steps. At 5
 * m/s and 0.02 s a step, the cart covers 0.1 m per step, and the expected positions follow from
 * counting steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>
#include <numbers>
#include <string>

#include "engine/content_error.h"
#include "engine/physics/ground_plane.h"
#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "platform/paths/path_mover.h"
#include "platform/paths/paths_components.h"
#include "tests/physics/contact_counter.h"

using engine::testing::Harness;
using engine::testing::step_physics;
using paths::PathMover;

namespace {

// In metres and radians, far below the 0.1 m of a single step, so a position that is one step off
// fails.
constexpr float kTolerance = 1e-4f;

// A mover on "/Cart" driving an L from the origin: 10 m along +x, then 10 m along +z, at 5 m/s.
// The extra components (e.g. a rigid body) go beside it.
std::string cart_scene(const std::string& mover_fields, const std::string& extra = "") {
    // The cart is placed off the path on purpose, so that finding it at the origin after loading
    // shows that the mover put it there. Text in extra goes directly before the mover and must end
    // with a comma.
    return R"({"name": "Yard", "objects": [{"name": "Cart", "transform": {"position": [3, 0, 3]},
        "components": [)" +
           extra + R"({"type": "PathMover", "fields": {)" + mover_fields + R"(}}]}]})";
}

// Left without braces so that a test can append further fields, such as ", \"loop\": false".
const std::string kL = R"("points": [[0, 0, 0], [10, 0, 0], [10, 0, 10]], "speed": 5)";

class PathMoverTest : public ::testing::Test {
protected:
    // Types have to be registered before a scene names them. Setting the frame time to the fixed
    // step makes frames and physics steps match.
    void SetUp() override {
        paths::register_components();
        engine::register_component<physics_test::ContactCounter>("ContactCounter");
        h.set_delta(engine::Time::kFixedDelta);
    }
    // The first frame after a load starts the components; the steps that follow are theirs.
    void load(const std::string& scene) {
        h.load_scene(scene);
        h.tick();
    }
    glm::vec3 at() const { return h.object("/Cart").transform().position(); }
    // Measured from +z: 0 faces +z and half of pi faces +x.
    float yaw() const { return engine::physics::yaw_of(h.object("/Cart").transform().rotation()); }
    void expect_at(glm::vec3 expected) const {
        const glm::vec3 p = at();
        EXPECT_NEAR(p.x, expected.x, kTolerance);
        EXPECT_NEAR(p.y, expected.y, kTolerance);
        EXPECT_NEAR(p.z, expected.z, kTolerance);
    }
    Harness h;
};

}  // namespace

TEST_F(PathMoverTest, DrivesOncePastEachPointAtItsSpeedFacingAhead) {
    load(cart_scene(kL + R"(, "loop": false)"));
    auto& mover = h.component<PathMover>("/Cart");
    expect_at({0, 0, 0});
    EXPECT_NEAR(yaw(), std::numbers::pi_v<float> / 2, kTolerance) << "faces the first leg (+x)";

    // 50 steps of 0.1 m.
    step_physics(h, 50);
    expect_at({5, 0, 0});
    // The corner falls inside a step; the rest of that step's distance goes on round it.
    step_physics(h, 51);
    // 101 steps make 10.1 m: 10 m use up the first leg and the last 0.1 m goes along the second.
    expect_at({10, 0, 0.1f});
    EXPECT_NEAR(yaw(), 0.0f, kTolerance) << "turned to the second leg (+z)";
    EXPECT_EQ(mover.next_point(), 2u);

    // 200 steps in all, exactly the 20 m of the path. Further steps must not move the cart past
    // the end.
    step_physics(h, 99);
    expect_at({10, 0, 10});
    EXPECT_TRUE(mover.finished());
    step_physics(h, 20);
    expect_at({10, 0, 10});
}

TEST_F(PathMoverTest, LoopsBackToTheFirstPoint) {
    load(cart_scene(kL + R"(, "loop": true)"));
    // Round the closing leg (10√2 m) and 1 m into the next lap: 21 + 10√2 m at 5 m/s.
    const float lap = 20.0f + 10.0f * std::numbers::sqrt2_v<float>;
    // The distance is about 35.14 m, or 351.4 steps, rounded to 351. That makes 35.1 m, so the
    // cart stands near x = 0.96, which is why the checks below allow 0.05.
    step_physics(h, static_cast<int>(std::lround((lap + 1.0f) / 5.0f / 0.02f)));
    EXPECT_FALSE(h.component<PathMover>("/Cart").finished());
    const glm::vec3 p = at();
    EXPECT_NEAR(p.x, 1.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
}

TEST_F(PathMoverTest, PausesResumesAndEndsATimedPauseByItself) {
    load(cart_scene(kL));
    auto& mover = h.component<PathMover>("/Cart");
    step_physics(h, 10);
    expect_at({1, 0, 0});

    mover.pause();
    // Unpaused, these steps would cover 10 m.
    step_physics(h, 100);
    expect_at({1, 0, 0});
    mover.resume();
    step_physics(h, 10);
    expect_at({2, 0, 0});

    // 1 s is 50 steps. The next ten steps give a full metre, so no step is lost when the pause
    // ends.
    mover.pause_for(1.0f);
    step_physics(h, 50);
    expect_at({2, 0, 0});
    EXPECT_FALSE(mover.paused()) << "resumed after exactly 1 s of game time";
    step_physics(h, 10);
    expect_at({3, 0, 0});

    // A plain pause cancels the automatic resume of a timed one.
    mover.pause_for(0.5f);
    mover.pause();
    // 2 s, well past the 0.5 s after which the timed pause would have ended.
    step_physics(h, 100);
    expect_at({3, 0, 0});
    EXPECT_TRUE(mover.paused());
    // Calls by name, as content binds them.
    EXPECT_TRUE(mover.call("resume"));
    step_physics(h, 10);
    expect_at({4, 0, 0});
    // 0.2 s is ten steps: the first ten are spent standing, the next ten move 0.5 m each half.
    EXPECT_TRUE(mover.call("pause_for", 0.2f));
    step_physics(h, 10);
    expect_at({4, 0, 0});
    step_physics(h, 10);
    expect_at({5, 0, 0});
}

TEST_F(PathMoverTest, TimeScaleZeroHoldsTheMoveAndATimedPause) {
    load(cart_scene(kL));
    auto& mover = h.component<PathMover>("/Cart");
    step_physics(h, 10);
    h.time().set_time_scale(0.0f);
    h.tick(120);
    expect_at({1, 0, 0});

    // Begun while time stands still, so the 120 frames after it use up none of the 0.4 s. That
    // leaves 20 steps: after 19 it still holds, and one more ends it.
    mover.pause_for(0.4f);
    h.tick(120);
    h.time().set_time_scale(1.0f);
    step_physics(h, 19);
    EXPECT_TRUE(mover.paused()) << "the timed pause counts game time only";
    step_physics(h, 1);
    EXPECT_FALSE(mover.paused());
    step_physics(h, 10);
    expect_at({2, 0, 0});
}

TEST_F(PathMoverTest, MovesAKinematicBodyThroughTheSimulationSoVolumesSeeIt) {
    load(R"({"name": "Yard", "objects": [
        {"name": "Cart", "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider", "fields": {"radius": 0.5}},
            {"type": "PathMover", "fields": {"points": [[0, 0, 0], [20, 0, 0]], "speed": 5,
                                             "loop": false}}]},
        {"name": "Gate", "transform": {"position": [10, 0, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [1, 1, 4]}},
            {"type": "ContactCounter"}]}]})");
    auto& gate = h.component<physics_test::ContactCounter>("/Gate");
    // The gate spans x from 9.5 to 10.5 and the cart has a radius of 0.5, so they overlap while
    // the cart's centre is between 9 and 11. The three checks fall at 8 m, 10 m and 14 m: before,
    // inside and beyond.
    step_physics(h, 80);
    EXPECT_EQ(gate.trigger_enter, 0);
    step_physics(h, 20);
    EXPECT_EQ(gate.trigger_enter, 1);
    step_physics(h, 40);
    EXPECT_EQ(gate.trigger_exit, 1);
    expect_at({14, 0, 0});
}

TEST_F(PathMoverTest, PointsFollowTheParentSoAPlacedTemplateCarriesItsPath) {
    load(R"({"name": "Yard", "objects": [{"name": "Track",
        "transform": {"position": [100, 0, 0], "rotation": [0, 90, 0]},
        "children": [{"name": "Cart", "components": [{"type": "PathMover", "fields": {
            "points": [[0, 0, 0], [0, 0, 10]], "speed": 5, "loop": false}}]}]}]})");
    // 5 m along the path's local +z. The parent's turn of 90 degrees makes that world +x, giving
    // 100 + 5 = 105.
    step_physics(h, 50);
    const glm::vec3 p = h.object("/Track/Cart").transform().position();
    EXPECT_NEAR(p.x, 105.0f, kTolerance) << "the parent's forward is world +x";
    EXPECT_NEAR(p.z, 0.0f, kTolerance);
}

TEST(PathMoverContent, BadFieldsFailTheLoadWithFileAndField) {
    struct Case {
        const char* fields;  // nullptr: the component has no fields at all
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"points": [[0, 0, 0]], "speed": 2})", "points", "at least 2 points, found 1"},
        {R"({"speed": 2})", "points", "at least 2 points, found 0"},
        {nullptr, "points", "at least 2 points"},
        {R"({"points": [[0, 0, 0], [1, 0, 0]], "speed": -1})", "speed", "0 or more"},
    };
    // These tests do not use the fixture, so the types are registered here.
    paths::register_components();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields ? c.fields : "no fields");
        Harness h;
        // Leaves the "fields" key out entirely for a null entry. The error must still point to the
        // field below "fields", as if the key were there.
        const std::string component =
            R"({"type": "PathMover")" +
            (c.fields ? std::string(R"(, "fields": )") + c.fields : std::string()) + "}";
        try {
            h.load_scene(R"({"name": "Bad", "objects": [{"name": "Cart", "components": [)" +
                             component + "]}]}",
                         "bad-path.json");
            // Reached only if the bad scene loads without throwing.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "bad-path.json");
            EXPECT_EQ(e.location(), "/objects/0/components/0/fields/" + std::string(c.field));
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
