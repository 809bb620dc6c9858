// A steady frame of the real game allocates nothing: the busiest parking level from assets/,
// its car driven by the keys (wheels, lamps, the speedometer, the lit pedals, dust and skid
// marks all at work), drawn with its HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "allocation_count.h"
#include "engine/asset_store.h"
#include "engine/input/input.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/first_run_seeding.h"

using alloc_test::AllocationCount;

TEST(LevelSteadyFrame, DrivingTheBusiestLevelAllocatesNothing) {
    std::string why;
    auto context = engine::render::OffscreenContext::create({640, 360}, why);
    if (!context) GTEST_SKIP() << why;
    register_frontend_components();
    engine::assets().set_root(QD_SOURCE_DIR "/assets");
    engine::testing::Harness h;
    h.world().scenes().set_build_list(
        engine::BuildList::load(std::filesystem::path(QD_SOURCE_DIR) / "assets/build.json"));
    seed_missing_keys();
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 30);
    h.world().scenes().load_scene_now(2);
    h.tick();
    ASSERT_TRUE(h.press("/Canvas/Start"));
    engine::render::FrameRenderer renderer;
    renderer.add_pass(std::make_unique<engine::render::CanvasPass>());
    // Full throttle and full lock: the car turns a tight circle, its wheels rolling and turned,
    // the speed changing, dust and marks flying; the second half brakes (brake lamps).
    auto frame = [&](int i) {
        engine::input().set_key(engine::Key::Up, i % 120 < 60);
        engine::input().set_key(engine::Key::Down, i % 120 >= 60);
        engine::input().set_key(engine::Key::Left, true);
        h.tick();
        renderer.draw(h.world(), context->size());
    };
    for (int i = 0; i < 360; ++i) frame(i);
    long count = 0;
    {
        AllocationCount allocations_made;
        for (int i = 0; i < 240; ++i) frame(i);
        count = allocations_made.value();
    }
    engine::input().set_key(engine::Key::Up, false);
    engine::input().set_key(engine::Key::Down, false);
    engine::input().set_key(engine::Key::Left, false);
    EXPECT_GT(renderer.stats().objects, 60);
    EXPECT_EQ(count, 0) << "allocations in 240 frames of driving, drawn";
}
