// Falling snow round the main camera: the flakes stay in the box that goes with the camera and
// stay spread through it however the camera moves, fall and drift with the wind, and are drawn
// as many as the density asks.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/application.h"
#include "engine/media/camera.h"
#include "engine/media/renderer.h"
#include "engine/media/snowfall.h"
#include "engine/object.h"
#include "engine/testing/harness.h"

using engine::testing::Harness;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class Snow : public ::testing::Test {
protected:
    void SetUp() override {
        h.set_delta(kStep);
        h.load_scene(R"({"name": "s", "objects": [
            {"name": "View", "transform": {"position": [0, 3, 0]}, "components": [
              {"type": "Camera", "fields": {"main": true}}]},
            {"name": "Snow", "components": [{"type": "Snowfall", "fields": {
              "max_flakes": 800, "volume": [30, 12, 30], "ahead": 8, "sway": 0.3,
              "wind": [1, 0, 0], "fall_speed": 1.2}}]}]})");
        h.tick();
    }
    engine::Snowfall& snow() { return h.component<engine::Snowfall>("/Snow"); }
    engine::Transform& view() { return h.object("/View").transform(); }
    int drawn() {
        int n = 0;
        for (const auto& piece : h.object("/Snow flakes").children())
            n += piece->get_component<engine::Renderer>()->visible ? 1 : 0;
        return n;
    }
    Harness h;
};

}  // namespace

// The camera drives off fast, turns and climbs: every flake is in the box round it each frame,
// ahead of it and never under the ground, and as many lie in the box's near half as in its far
// one — none left behind, none piled up at a face.
TEST_F(Snow, FlakesStayInTheBoxRoundAMovingCameraAndStaySpreadThroughIt) {
    const float sway = snow().sway;
    for (int frame = 0; frame < 600; ++frame) {
        const float t = static_cast<float>(frame) * kStep;
        view().set_position({t * 25.0f, 3.0f + t * 2.0f, t * 10.0f});
        view().set_rotation(glm::angleAxis(t * 0.8f, glm::vec3(0, 1, 0)));
        h.tick();
        const glm::vec3 low = snow().box_low(), high = snow().box_high();
        const glm::vec3 eye = view().position();
        glm::vec3 look = view().forward();
        look.y = 0;
        const glm::vec3 centre = 0.5f * (low + high);
        ASSERT_NEAR(glm::length(glm::vec2(centre.x, centre.z) - glm::vec2(eye.x, eye.z)), 8.0f,
                    1e-3f);
        ASSERT_GT(glm::dot(centre - eye, look), 7.9f) << "ahead of the camera";
        ASSERT_NEAR(low.y, std::max(0.0f, eye.y - 6.0f), 1e-4f);
        if (frame % 60 != 59) continue;
        int near_half = 0;
        for (int i = 0; i < snow().live_flakes(); ++i) {
            const glm::vec3 p = snow().flake_position(i);
            ASSERT_GE(p.x, low.x - sway) << "frame " << frame;
            ASSERT_LE(p.x, high.x + sway);
            ASSERT_GE(p.y, low.y);
            ASSERT_LE(p.y, high.y);
            ASSERT_GE(p.z, low.z - sway);
            ASSERT_LE(p.z, high.z + sway);
            near_half += glm::dot(p - centre, look) < 0.0f ? 1 : 0;
        }
        EXPECT_NEAR(near_half, 400, 60) << "frame " << frame;
    }
    EXPECT_EQ(snow().live_flakes(), 800);
    EXPECT_EQ(drawn(), 800);
}

TEST_F(Snow, FlakesFallAndDriftWithTheWind) {
    glm::vec3 before[800];
    for (int i = 0; i < 800; ++i) before[i] = snow().flake_position(i);
    h.tick_seconds(1.0);
    glm::vec3 sum(0.0f);
    int counted = 0;
    for (int i = 0; i < 800; ++i) {
        const glm::vec3 d = snow().flake_position(i) - before[i];
        // Those that wrapped round the box's faces came in on its other side.
        if (glm::length(d) > 5.0f) continue;
        sum += d;
        ++counted;
    }
    ASSERT_GT(counted, 650);
    const glm::vec3 mean = sum / static_cast<float>(counted);
    EXPECT_NEAR(mean.y, -1.2f, 0.1f);
    EXPECT_NEAR(mean.x, 1.0f, 0.1f);
    EXPECT_NEAR(mean.z, 0.0f, 0.1f);
}

TEST_F(Snow, TheDensityIsTheShareOfFlakesInTheAirAndNoCameraOrHeadlessRunShowsNone) {
    struct Case {
        float density;
        int flakes;
    };
    for (const Case c : {Case{0.5f, 400}, Case{0.0f, 0}, Case{1.0f, 800}, Case{0.25f, 200}}) {
        snow().density = c.density;
        h.tick();
        EXPECT_EQ(snow().live_flakes(), c.flakes) << c.density;
        EXPECT_EQ(drawn(), c.flakes) << c.density;
    }
    h.object("/View").set_active(false);
    h.tick();
    EXPECT_EQ(drawn(), 0) << "nobody sees it";
    h.object("/View").set_active(true);
    h.tick();
    EXPECT_EQ(drawn(), 200);
    // A headless run draws no frame: the snow rests, and comes back with the drawing.
    engine::app().set_draws_frames(false);
    h.tick();
    EXPECT_EQ(drawn(), 0) << "nobody sees a headless run";
    engine::app().set_draws_frames(true);
    h.tick();
    EXPECT_EQ(drawn(), 200);
}
