#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/media/sky_settings.h"
#include "engine/testing/input_script.h"
#include "game/world/camera_views.h"
#include "game_fixture.h"

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

// Yaw of a forward vector about the vertical, in degrees (0 along +z, 90 along +x).
float yaw_of(const glm::vec3& forward) {
    return std::atan2(forward.x, forward.z) * kDegrees;
}
// The same angle given in any turn, in (−180, 180].
float wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

class CameraViews : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::ifstream in(std::string(QD_TEST_DATA_DIR) + "/scenes/camera_views.json");
        std::stringstream text;
        text << in.rdbuf();
        h.load_scene(text.str(), "camera_views.json");
        engine::input().set_screen_size(1280, 720);
        h.tick();
    }
    engine::Transform& at(const char* path) { return h.object(path).transform(); }

    engine::testing::InputScript fingers{h};
};

}  // namespace

TEST_F(CameraViews, DragToLookTurnsByTheFirstFingersDragAcrossTheScreen) {
    auto& look = h.component<CamMovement>("/Look");
    enum Step { Down, Move, Up, Enable, Disable };
    struct Case {
        Step step;
        glm::vec2 at;
        int finger;
        float yaw, pitch;  // expected after the step
    };
    const Case cases[] = {
        {Down, {100, 100}, 0, 0, 0},
        {Move, {740, 100}, 0, 90, 0},    // half the width: 90°
        {Move, {740, 460}, 0, 90, -45},  // half the height up: −45°
        {Up, {}, 0, 90, -45},
        {Down, {0, 0}, 0, 90, -45},  // a new drag carries on from there
        {Move, {320, 0}, 0, 135, -45},
        {Down, {1000, 700}, 1, 135, -45},  // a second finger is not read
        {Move, {100, 100}, 1, 135, -45},
        {Up, {}, 1, 135, -45},
        {Up, {}, 0, 135, -45},
        // Enabled mid-drag: the move counts from the last recorded start, (0, 0) at 90°, −45°.
        {Disable, {}, 0, 135, -45},
        {Down, {640, 360}, 0, 135, -45},
        {Enable, {}, 0, 135, -45},
        {Move, {960, 360}, 0, 225, -90},
        {Up, {}, 0, 225, -90},
    };
    for (const Case& c : cases) {
        switch (c.step) {
            case Down:
                fingers.down(c.at, c.finger);
                break;
            case Move:
                fingers.move(c.at, c.finger);
                break;
            case Up:
                fingers.up(c.finger);
                break;
            case Enable:
                look.set_enabled(true);
                break;
            case Disable:
                look.set_enabled(false);
                break;
        }
        const std::string where = "after moving to " + std::to_string(c.at.x) + ", " +
                                  std::to_string(c.at.y) + " with finger " +
                                  std::to_string(c.finger);
        EXPECT_NEAR(look.x_angle(), c.yaw, 1e-3f) << where;
        EXPECT_NEAR(look.y_angle(), c.pitch, 1e-3f) << where;
        // Pitch then yaw: positive pitch looks down, positive yaw turns toward +x.
        const float yaw = c.yaw / kDegrees, pitch = c.pitch / kDegrees;
        const glm::vec3 forward{std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                                std::cos(yaw) * std::cos(pitch)};
        EXPECT_NEAR(glm::distance(at("/Look").forward(), forward), 0.0f, 1e-4f) << where;
    }
}

TEST_F(CameraViews, OrbitCameraIsPulledOntoItsRadiusAndCirclesTheCentre) {
    const glm::vec3 centre{10, 0, 10};
    // Authored 4 units out: on the 2-unit sphere from its first frame, then at 80° a second.
    const struct {
        double after;  // seconds after the first frame
        float radius;  // set before the interval
        float distance;
    } cases[] = {{0, 2, 2}, {0.5, 2, 2}, {1.0, 2, 2}, {4.5, 2, 2}, {1.0, 3, 2.5f}, {4.0, 3, 3}};
    auto& orbit = h.component<CameraRotating>("/Orbit");
    double elapsed = 1.0 / 60;
    for (const auto& c : cases) {
        orbit.radius = c.radius;
        if (c.after > 0) h.tick_seconds(c.after);
        elapsed += c.after;
        const glm::vec3 out = at("/Orbit").position() - centre;
        EXPECT_NEAR(glm::length(out), c.distance, 1e-3f) << "after " << elapsed << " s";
        EXPECT_NEAR(out.y, 0.0f, 1e-4f);
        EXPECT_NEAR(wrapped(yaw_of(out) - (90.0f + 80.0f * static_cast<float>(elapsed))), 0.0f,
                    0.05f)
            << "after " << elapsed << " s";
    }
    EXPECT_EQ(CameraRotating::currentPos, at("/Orbit").position());

    const glm::vec3 held = at("/Orbit").position();
    h.time().set_time_scale(0);
    h.tick(30);
    EXPECT_EQ(at("/Orbit").position(), held) << "paused, it stands still";
}

TEST_F(CameraViews, TouchTurnerFacesTheCentreOffsetByTheLatestMoveOnly) {
    const struct {
        bool move;  // else the finger goes down
        glm::vec2 at;
        float yaw;  // of the turner; 0 faces the centre from where it stands
    } cases[] = {
        {false, {600, 300}, 0},
        {true, {610, 300}, -10},  // 10 px right: 10° the other way
        {true, {615, 340}, -5},   // not added to the last turn
        {true, {605, 340}, 10},
    };
    for (const auto& c : cases) {
        if (c.move)
            fingers.move(c.at);
        else
            fingers.down(c.at);
        EXPECT_NEAR(wrapped(yaw_of(at("/Turner").forward()) - c.yaw), 0.0f, 1e-3f)
            << "finger at " << c.at.x;
    }
    h.tick(5);
    EXPECT_NEAR(yaw_of(at("/Turner").forward()), 10.0f, 1e-3f) << "a still finger keeps the pose";
    fingers.down({100, 100}, 1);
    fingers.move({400, 100}, 1);
    EXPECT_NEAR(yaw_of(at("/Turner").forward()), 10.0f, 1e-3f) << "a second finger is not read";
}

TEST_F(CameraViews, SkyTurnsWithGameTimeAndTheChaseCameraLeavesTheViewToTheMainCamera) {
    h.tick_seconds(3.0);
    const float turned = engine::sky_material(h.world())->get_float("_Rotation");
    EXPECT_NEAR(turned, 2.0f * static_cast<float>(h.time().time()), 1e-4f);
    EXPECT_GT(turned, 5.9f);
    h.time().set_time_scale(0);
    h.tick(30);
    EXPECT_EQ(engine::sky_material(h.world())->get_float("_Rotation"), turned);

    EXPECT_EQ(at("/Chase").position(), glm::vec3(0, 30, 0));
    EXPECT_EQ(h.component<DrawGimzo>("/Marker").marker_color(), (engine::Color{1, 0.5f, 0, 1}));
}
