/*
 * Loads small JSON scenes into a test harness, moves a car or presses a key, lets frames pass and
 * compares where the camera object ends up with an offset from the car. The fixture registers the
 * drive components before a scene names them, and its helpers read transforms back by object path.
 * The shared scene puts the camera 6 m behind and 2.5 m above the car, or 25 m above it in the top
 * view, and the expected positions come from those numbers. Checks made one frame after a change
 * expect a jump, while those after three seconds let the easing finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/input/key.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/chase_camera_log_items.h"
#include "platform/drive/drive_components.h"

using drive::ChaseCamera;
using engine::testing::Harness;
using engine::testing::InputScript;

namespace {

// A parked car that is not the player's ahead of the player's car in scene order, and a camera
// that chases; `before` goes in front of them all.
std::string chase_scene(const std::string& before = "", const std::string& camera_fields = "") {
    // Both arguments are pasted into the JSON as text, so a non-empty `before` must end with a
    // comma and `camera_fields` must begin with one. The camera is authored at (0, 50, 50), far
    // from its place behind either car, so a test can tell whether it has moved.
    return R"({"name": "Chase", "objects": [)" + before + R"(
      {"name": "Parked", "transform": {"position": [30, 0, 0]}, "components": [
          {"type": "RigidBody"}, {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}},
          {"type": "CarController"}]},
      {"name": "Car", "tag": "Player", "components": [
          {"type": "RigidBody"}, {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}},
          {"type": "CarController"}]},
      {"name": "View", "transform": {"position": [0, 50, 50]}, "components": [
          {"type": "Camera", "fields": {"main": true}},
          {"type": "ChaseCamera", "fields": {"distance": 6, "height": 2.5, "look_ahead": 3,
              "follow_speed": 5, "top_view_height": 25)" +
           camera_fields + R"(}}]}]})";
}

class Chase : public ::testing::Test {
protected:
    void SetUp() override { drive::register_components(); }
    void load(const std::string& json) {
        h.load_scene(json);
        // One frame is enough for the camera to pick its target and place itself, so tests can
        // check it right after loading.
        h.tick();
    }
    glm::vec3 camera_at() { return h.object("/View").transform().position(); }
    glm::vec3 camera_forward() { return h.object("/View").transform().forward(); }
    glm::vec3 car_at() { return h.object("/Car").transform().position(); }
    // Moves the player's car along +z at a steady speed for a number of frames.
    void drive(float metres_per_second, int frames) {
        for (int i = 0; i < frames; ++i) {
            auto& car = h.object("/Car").transform();
            // Frames are taken as 1/60 s: at 10 m/s the car moves 0.167 m a frame and 10 m in 60
            // frames. The position is written directly, so the speed does not come from the car's
            // own throttle.
            car.set_position(car.position() + glm::vec3(0, 0, metres_per_second / 60.0f));
            h.tick();
        }
    }

    Harness h;
    InputScript script{h};
};

}  // namespace

TEST_F(Chase, FollowsThePlayersCarFromBehindAndAboveLaggingWhileItMovesThenSettling) {
    load(chase_scene());
    EXPECT_EQ(h.component<ChaseCamera>("/View").target.get(), &h.object("/Car"))
        << "the car tagged Player wins over the first car";
    EXPECT_NEAR(glm::distance(camera_at(), glm::vec3(0, 2.5f, -6)), 0.0f, 1e-3f)
        << "it starts in place rather than swooping in from where it was authored";

    drive(10.0f, 60);
    const glm::vec3 wanted = car_at() + glm::vec3(0, 2.5f, -6);
    EXPECT_GT(wanted.z - camera_at().z, 1.0f) << "the easing lags behind a moving car";
    EXPECT_NEAR(camera_at().y, 2.5f, 1e-3f);

    h.tick_seconds(3.0);
    EXPECT_NEAR(glm::distance(camera_at(), car_at() + glm::vec3(0, 2.5f, -6)), 0.0f, 0.01f);
    const glm::vec3 to_look = glm::normalize(car_at() + glm::vec3(0, 0, 3) - camera_at());
    // A dot product of 0.9999 allows about 0.8 degrees between the two directions.
    EXPECT_GT(glm::dot(camera_forward(), to_look), 0.9999f) << "it looks just ahead of the car";
}

TEST_F(Chase, TheCKeyAndToggleViewSwitchToTheTopViewAndBack) {
    load(chase_scene());
    script.key_down(engine::Key::C);
    script.key_up(engine::Key::C);
    // Heading east: the top view still has north at the top.
    h.object("/Car").transform().set_rotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    h.tick_seconds(3.0);
    EXPECT_NEAR(glm::distance(camera_at(), car_at() + glm::vec3(0, 25, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(camera_forward().y, -1.0f, 1e-4f) << "straight down";
    EXPECT_NEAR(h.object("/View").transform().up().z, 1.0f, 1e-3f) << "north (+z) at the top";
    EXPECT_NEAR(h.object("/View").transform().right().x, 1.0f, 1e-3f) << "east on the right";

    EXPECT_TRUE(h.object("/View").get_component<ChaseCamera>()->call("ToggleView"));
    h.tick_seconds(3.0);
    // Turned by 90 degrees, the car faces +x, so 6 m behind it is now towards -x: the chase offset
    // turns with the car, while the top view above did not.
    EXPECT_NEAR(glm::distance(camera_at(), car_at() + glm::vec3(-6, 2.5f, 0)), 0.0f, 0.01f)
        << "behind the car again";
}

TEST_F(Chase, WithoutAnyCarItStaysPutAndWarnsOnce) {
    load(R"({"name": "Empty", "objects": [{"name": "View", "transform": {"position": [1, 2, 3]},
        "components": [{"type": "Camera", "fields": {"main": true}}, {"type": "ChaseCamera"}]}]})");
    // Thirty frames without a target, so a warning repeated per frame would be counted 30 times.
    h.tick(30);
    EXPECT_EQ(h.log().count(drive::log_items::chase_camera_no_target), 1u);
    EXPECT_EQ(camera_at(), glm::vec3(1, 2, 3));
}

TEST_F(Chase, LeavesItsObjectAloneWhileAnotherObjectHoldsTheMainCamera) {
    load(chase_scene(
        R"({"name": "Orbit", "components": [{"type": "Camera", "fields": {"main": true}}]},)"));
    drive(10.0f, 30);
    EXPECT_EQ(camera_at(), glm::vec3(0, 50, 50));
    h.object("/Orbit").set_active(false);
    h.tick();
    // A single frame takes the camera from 50 m up to 2.5 m, so it jumps instead of easing when it
    // takes over.
    EXPECT_NEAR(camera_at().y, 2.5f, 1e-3f) << "it takes over once the other camera goes";
}

TEST_F(Chase, TakesThePlayersCarWhenItAppearsAfterAnotherCar) {
    load(chase_scene());
    h.object("/Car").set_active(false);
    h.component<ChaseCamera>("/View").target = nullptr;
    h.tick();
    EXPECT_EQ(h.component<ChaseCamera>("/View").target.get(), &h.object("/Parked"));
    h.object("/Car").set_active(true);
    h.tick();
    EXPECT_EQ(h.component<ChaseCamera>("/View").target.get(), &h.object("/Car"));
    // The camera was behind the parked car at x = 30, so it has to cover 30 m within one frame.
    EXPECT_NEAR(glm::distance(camera_at(), glm::vec3(0, 2.5f, -6)), 0.0f, 1e-3f)
        << "a new target is jumped to";
}

// Where a point is in the picture, -1..1 across and up, for the view's 60 degrees and the
// screen's 16:9.
glm::vec2 on_screen(const engine::Transform& view, const glm::vec3& point) {
    // In the view's own axes z is depth, and at depth z the picture reaches z·tan 30° up and 16/9
    // of that across. From 25 m up it therefore shows 14.4 m of ground either way in z and 25.7 m
    // in x. The division needs the point in front of the camera.
    const glm::vec3 local = glm::inverse(view.rotation()) * (point - view.position());
    const float tall = std::tan(glm::radians(30.0f));
    return {local.x / (local.z * tall * 16.0f / 9.0f), local.y / (local.z * tall)};
}

TEST_F(Chase, TheTopViewKeepsTheCarAndItsFocusOnScreen) {
    load(chase_scene(R"({"name": "Bay", "transform": {"position": [0, 0, 14]}},)"));
    ChaseCamera::keep_in_top_view(h.world(), h.object("/Bay"));
    EXPECT_EQ(h.component<ChaseCamera>("/View").focus.get(), &h.object("/Bay"));
    h.component<ChaseCamera>("/View").ToggleView();
    const engine::Transform& view = h.object("/View").transform();
    struct Case {
        glm::vec3 car;
        const char* what;
    };
    // The first car is 32 m from the bay in z, more than the 28.9 m seen from 25 m up, so the
    // camera has to rise; the last is 2 m away and needs no extra height.
    const Case cases[] = {
        {{0, 0, -18}, "south of the bay, a long lot away"},
        {{30, 0, 14}, "east of it, across the lot"},
        {{-22, 0, 40}, "north-west, past it"},
        {{0, 0, 12}, "almost in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.object("/Car").transform().set_position(c.car);
        h.tick_seconds(3.0);
        const glm::vec3 bay = h.object("/Bay").transform().position();
        // Both with the car's length to spare round them, clear of the HUD's bars at the edges.
        for (const glm::vec3& point :
             {car_at(), bay, car_at() + glm::vec3(2.5f, 0, 2.5f),
              car_at() - glm::vec3(2.5f, 0, 2.5f), bay + glm::vec3(2.5f, 0, 2.5f),
              bay - glm::vec3(2.5f, 0, 2.5f)}) {
            const glm::vec2 at = on_screen(view, point);
            EXPECT_LT(std::abs(at.x), 0.8f) << point.x << ", " << point.z;
            EXPECT_LT(std::abs(at.y), 0.8f) << point.x << ", " << point.z;
        }
        EXPECT_GE(camera_at().y, 25.0f - 1e-3f) << "never lower than top_view_height";
        EXPECT_GT(on_screen(view, bay).y - on_screen(view, bay - glm::vec3(0, 0, 1)).y, 0.0f)
            << "north is up";
    }
    h.object("/Car").transform().set_position({0, 0, 12});
    h.tick_seconds(3.0);
    // The camera had to go higher for some of the cases above, so this checks that it comes back
    // down, which the lower bound in the loop does not.
    EXPECT_NEAR(camera_at().y, 25.0f, 1e-2f) << "near its focus it keeps its own height";
}

TEST_F(Chase, FollowsTheTargetItIsGiven) {
    load(chase_scene("", R"(, "target": "/Parked")"));
    EXPECT_NEAR(glm::distance(camera_at(), glm::vec3(30, 2.5f, -6)), 0.0f, 1e-3f);
}
