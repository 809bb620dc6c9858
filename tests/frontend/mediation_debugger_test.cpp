#include <gtest/gtest.h>

#include <string>

#include "admediation/core/MediationDebugger.h"
#include "engine/asset_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "frontend/register_frontend.h"

namespace {

// The shipped boot scene, whose persistent ad object carries the mediation debugger.
class ShippedDebugger : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
        h.world().scenes().load_scene_now(0);
        h.tick();
    }
    bool open() { return h.world().find("Mediation Debugger") != nullptr; }
    // A tap on the top-left corner of the 1280×720 screen (y from the bottom).
    void corner_tap() {
        input.tap({12, 708});
        h.tick();
    }

    engine::testing::Harness h;
    engine::testing::InputScript input{h};
};

TEST_F(ShippedDebugger, OpensWithTabOrFiveQuickTapsOnTheTopLeftCorner) {
    ASSERT_NE(h.object("/Ads").get_component<Korvale::MediationDebugger>(), nullptr);
    input.key_down(engine::Key::Tab);
    input.key_up(engine::Key::Tab);
    h.tick();
    ASSERT_TRUE(open());
    input.key_down(engine::Key::Tab);
    input.key_up(engine::Key::Tab);
    h.tick(2);
    ASSERT_FALSE(open());

    for (int i = 0; i < 4; ++i) corner_tap();
    EXPECT_FALSE(open()) << "four taps are not the hidden tap";
    corner_tap();
    EXPECT_TRUE(open());
    for (int i = 0; i < 5; ++i) corner_tap();
    h.tick();
    EXPECT_FALSE(open()) << "the same taps close it";

    // Too slow, or broken by a tap elsewhere: not the hidden tap.
    for (int i = 0; i < 5; ++i) {
        corner_tap();
        h.tick_real_seconds(0.8);
    }
    EXPECT_FALSE(open());
    for (int i = 0; i < 5; ++i) {
        corner_tap();
        if (i == 2) input.tap({640, 360});
    }
    EXPECT_FALSE(open());
}

}  // namespace
