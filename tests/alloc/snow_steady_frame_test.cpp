// A steady frame on snow allocates nothing: a real vehicle from assets/ on an open field of
// snow under falling flakes, driven round by the keys (tracks from every tyre, thrown snow,
// flakes round the chase camera), drawn.
#include <gtest/gtest.h>

#include <string>

#include "allocation_count.h"
#include "engine/asset_store.h"
#include "engine/input/input.h"
#include "engine/media/snowfall.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/skid_marks.h"
#include "platform/drive/vehicle_effects.h"

using alloc_test::AllocationCount;

namespace {
const char* kField = R"({"name": "Field", "objects": [
  {"name": "Ground", "components": [{"type": "Renderer", "fields": {
      "shape": "Plane", "size": [400, 1, 400], "material": "materials/snow.json"}}]},
  {"name": "Sun", "components": [{"type": "SkySettings"}]},
  {"name": "View", "components": [
    {"type": "Camera", "fields": {"main": true}}, {"type": "ChaseCamera"}]},
  {"name": "Snow", "components": [{"type": "Snowfall", "fields": {
      "material": "materials/fx_snowflake.json"}}]}
]})";
}  // namespace

TEST(SnowSteadyFrame, DrivingOnSnowUnderFallingSnowAllocatesNothing) {
    std::string why;
    auto context = engine::render::OffscreenContext::create({640, 360}, why);
    if (!context) GTEST_SKIP() << why;
    register_frontend_components();
    engine::assets().set_root(QD_SOURCE_DIR "/assets");
    engine::testing::Harness h;
    h.load_scene(kField);
    engine::Object& player = h.world().instantiate(
        *engine::assets().get<engine::Template>("templates/vehicles/taxi.json"));
    auto* car = player.get_component<drive::CarController>();
    auto* effects = player.get_component<drive::VehicleEffects>();
    ASSERT_TRUE(car && effects && effects->snow_tracks.get());
    car->set_ground({0.4f, true});
    h.component<drive::ChaseCamera>("/View").target = &player;
    h.tick();
    engine::render::FrameRenderer renderer;
    // Throttle up to 25 km/h at full lock: the car goes round and round on the snow, its tyres
    // pressing tracks and throwing snow, the flakes following the camera. The warm-up lasts
    // until it has settled on its circle, so the counted frames go where it has been.
    auto frame = [&](int) {
        engine::input().set_key(engine::Key::Up, car->speed_kmh() < 25.0f);
        engine::input().set_key(engine::Key::Left, true);
        h.tick();
        renderer.draw(h.world(), context->size());
    };
    for (int i = 0; i < 900; ++i) frame(i);
    long count = 0;
    {
        AllocationCount allocations_made;
        for (int i = 0; i < 240; ++i) frame(i);
        count = allocations_made.value();
    }
    engine::input().set_key(engine::Key::Up, false);
    engine::input().set_key(engine::Key::Left, false);
    const auto& snow = h.component<engine::Snowfall>("/Snow");
    EXPECT_GT(player.get_component<drive::VehicleEffects>()->snow_spray->live_particles(), 0);
    EXPECT_GT(effects->snow_tracks->live_marks(), 100);
    EXPECT_EQ(snow.live_flakes(), snow.max_flakes);
    EXPECT_GT(renderer.stats().objects, snow.max_flakes / 4) << "the flakes in view are drawn";
    EXPECT_EQ(count, 0) << "allocations in 240 frames of driving on snow, drawn";
}
