// The back key in the parking scene, as a player on a phone meets it: nothing on the start
// panel, pause in the level, resume on the pause panel.
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/world.h"
#include "game/registry/register_game.h"

TEST(ParkingScene, TheBackKeyPausesAndResumesTheLevel) {
    register_game_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    engine::testing::InputScript script{h};
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 1);
    h.world().scenes().load_scene_now(2);
    h.tick();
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
