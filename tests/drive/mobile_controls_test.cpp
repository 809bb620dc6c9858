/*
 * Checks that the control groups on the canvas follow the mobile scheme held in the drive
 * settings. A harness scene holds one canvas with three groups; each fixture test changes the
 * scheme through `drive::settings()` and reads which groups are active. The last test needs no
 * scene and checks what a relaunch does to those settings.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "platform/drive/control_settings.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/mobile_controls.h"

using drive::ControlScheme;
using engine::testing::Harness;

namespace {

class MobileControls : public ::testing::Test {
protected:
    void SetUp() override {
        drive::register_components();
        // The scene authors Buttons hidden and the other two shown, the opposite of what the
        // default scheme needs, so a component that did nothing on enable would be noticed.
        h.load_scene(R"({"name": "s", "objects": [{"name": "Canvas",
            "components": [{"type": "MobileControls", "fields": {
                "touch_buttons": "/Canvas/Buttons", "steering_wheel": "/Canvas/Wheel",
                "tilt": "/Canvas/Tilt"}}],
            "children": [{"name": "Buttons", "active": false}, {"name": "Wheel"},
                         {"name": "Tilt"}]}]})");
    }
    // Which groups are up, as "Buttons Wheel Tilt" with the hidden ones left out.
    std::string shown() const {
        std::string out;
        for (const char* g : {"Buttons", "Wheel", "Tilt"})
            if (h.object(std::string("/Canvas/") + g).active_self())
                out += (out.empty() ? "" : " ") + std::string(g);
        return out;
    }
    Harness h;
};

}  // namespace

TEST_F(MobileControls, ShowsOnlyTheGroupOfTheCurrentScheme) {
    EXPECT_EQ(drive::settings().mobile_controller(), ControlScheme::TouchButtons);
    EXPECT_EQ(shown(), "Buttons") << "set on enable, whatever the scene authored";

    std::vector<ControlScheme> raised;
    drive::settings().mobile_controller_changed().connect(
        [&](ControlScheme s) { raised.push_back(s); });
    // Four calls but three changes: Tilt is set twice in a row, and the second call must keep the
    // group without raising the signal.
    for (const auto& [scheme, group] : {std::pair{ControlScheme::SteeringWheel, "Wheel"},
                                        {ControlScheme::Tilt, "Tilt"},
                                        {ControlScheme::Tilt, "Tilt"},
                                        {ControlScheme::TouchButtons, "Buttons"}}) {
        drive::settings().set_mobile_controller(scheme);
        EXPECT_EQ(shown(), group);
    }
    EXPECT_EQ(raised, (std::vector{ControlScheme::SteeringWheel, ControlScheme::Tilt,
                                   ControlScheme::TouchButtons}))
        << "once per change; setting the same scheme raises nothing";
}

TEST_F(MobileControls, FollowsOnlyWhileEnabledAndCatchesUpOnEnable) {
    auto& controls = h.component<drive::MobileControls>("/Canvas");
    controls.set_enabled(false);
    // Disabling disconnects the component's listener, so Tilt set below leaves Buttons on screen
    // until enabling reads the scheme again.
    EXPECT_EQ(drive::settings().mobile_controller_changed().size(), 0u);
    drive::settings().set_mobile_controller(ControlScheme::Tilt);
    EXPECT_EQ(shown(), "Buttons");
    controls.set_enabled(true);
    EXPECT_EQ(shown(), "Tilt");

    // Tilt is showing when its reference is cleared, so it stays up beside Wheel.
    controls.tilt.reset();
    drive::settings().set_mobile_controller(ControlScheme::SteeringWheel);
    EXPECT_EQ(shown(), "Wheel Tilt") << "an unset group is left alone";
}

TEST(DriveSettings, ProcessResetRestoresTheDefaultScheme) {
    Harness h;
    drive::settings().set_mobile_controller(ControlScheme::SteeringWheel);
    // Connected only to be counted: after the relaunch the signal must have no listeners left.
    drive::settings().mobile_controller_changed().connect([](ControlScheme) {});
    h.relaunch();
    EXPECT_EQ(drive::settings().mobile_controller(), ControlScheme::TouchButtons);
    EXPECT_EQ(drive::settings().mobile_controller_changed().size(), 0u);
}
