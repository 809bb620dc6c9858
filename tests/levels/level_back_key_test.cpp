// The back key in the parking scene, as a player on a phone meets it: nothing on the start
// panel, pause in the level, resume on the pause panel.
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/ui/pointer_router.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"

namespace {

// Parking level 1 of the shipped scene, on its start panel.
class ParkingSceneInput : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
        engine::settings().set_int("mode", 4);
        engine::settings().set_int("parking_level", 1);
        h.world().scenes().load_scene_now(2);
        h.tick();
    }

    engine::testing::Harness h;
    engine::testing::InputScript script{h};
};

}  // namespace

TEST_F(ParkingSceneInput, TheBackKeyPausesAndResumesTheLevel) {
    const auto back = [&] {
        script.key_down(engine::Key::Escape);
        script.key_up(engine::Key::Escape);
        h.tick();
    };
    const auto paused = [&] { return h.object("/Canvas/Pause").active_in_hierarchy(); };

    back();
    EXPECT_FALSE(paused()) << "the start panel waits for its tap";
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick_seconds(1.5);
    back();
    EXPECT_TRUE(paused());
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    back();
    EXPECT_FALSE(paused());
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_TRUE(h.object("/Canvas/InGame").active_in_hierarchy());
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

// A panel shown over the level keeps a finger off the pedals, the wheel and the buttons under it,
// as the pause panel does on a phone.
TEST_F(ParkingSceneInput, APanelOverTheLevelKeepsTapsOffTheControlsUnderIt) {
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick_seconds(1.5);
    // The controls a finger reaches while the level runs (the current scheme's, and the pause
    // button).
    std::vector<std::pair<std::string, glm::vec2>> reachable;
    for (const char* control :
         {"/Canvas/Rcc/Buttons/Gas", "/Canvas/Rcc/Buttons/Brake", "/Canvas/Rcc/Buttons/Left",
          "/Canvas/Rcc/Wheel/Gas", "/Canvas/Rcc/Wheel/Brake", "/Canvas/Rcc/Wheel/SteeringWheel",
          "/Canvas/Rcc/Tilt/Gas", "/Canvas/InGame/PauseButton"}) {
        const glm::vec2 at = script.centre_of(control);
        const engine::Component* reached = engine::ui::pointer_target(h.world(), at);
        if (reached && &reached->object() == &h.object(control))
            reachable.emplace_back(control, at);
    }
    ASSERT_GE(reachable.size(), 3u);
    for (const char* panel : {"/Canvas/Pause", "/Canvas/Fail", "/Canvas/Success", "/Canvas/Resume",
                              "/Canvas/Revive", "/Canvas/Loading"}) {
        SCOPED_TRACE(panel);
        h.object(panel).set_active(true);
        for (const auto& [control, at] : reachable) {
            SCOPED_TRACE(control);
            const engine::Component* reached = engine::ui::pointer_target(h.world(), at);
            EXPECT_TRUE(reached == nullptr || &reached->object() != &h.object(control));
        }
        h.object(panel).set_active(false);
    }
}
