// The vehicles on sale: each template drives under its own handling with its own engine loop,
// the records follow the templates in browsing order, and the first one is the free, gentle
// starter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/quarry-menu-author/vehicles.h"
#include "engine/asset_store.h"
#include "engine/media/audio_source.h"
#include "engine/media/picture_file.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/CarsModel.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/player_controls.h"
#include "tests/content/content_test_support.h"

namespace {

class Vehicles : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(content_test::assets_root());
        h.load_scene(R"({"name": "Flat", "objects": []})");
    }
    // Full throttle from standstill for `seconds`; the speed reached, km/h.
    float speed_after(const menu_author::VehicleSpec& v, double seconds) {
        auto vehicle = engine::assets().get<engine::Template>(menu_author::vehicle_template(v));
        engine::Object& car = h.world().instantiate(*vehicle, glm::vec3(0), glm::quat(1, 0, 0, 0));
        // Driven here, not by the keyboard.
        car.get_component<drive::PlayerControls>()->set_enabled(false);
        auto& controller = *car.get_component<drive::CarController>();
        controller.set_input({.throttle = 1});
        h.tick_seconds(seconds);
        const float speed = controller.speed_kmh();
        h.world().destroy(car);
        h.tick();
        return speed;
    }
    engine::testing::Harness h;
};

TEST_F(Vehicles, EachDrivesWithItsOwnHandlingAndEngineLoop) {
    const auto& all = game::vehicle_table();
    ASSERT_GE(all.size(), 5u);
    std::set<std::string> sounds;
    std::set<float> speeds;
    for (const auto& v : all) {
        SCOPED_TRACE(v.name);
        const float speed = speed_after(v, 3.0);
        EXPECT_GT(speed, 15.0f) << "moves forward under throttle";
        EXPECT_LT(speed, v.max_speed);
        speeds.insert(speed);
        auto vehicle = engine::assets().get<engine::Template>(menu_author::vehicle_template(v));
        const auto* engine_sound = vehicle->root().get_component<engine::AudioSource>();
        ASSERT_NE(engine_sound, nullptr);
        ASSERT_TRUE(engine_sound->clip);
        sounds.insert(engine_sound->clip.name());
        const auto record = engine::assets().get<CarsModel>(menu_author::vehicle_record(v));
        EXPECT_EQ(record->Price, v.price);
        EXPECT_TRUE(record->Selected) << "the level start may place whichever is on show";
    }
    EXPECT_EQ(sounds.size(), all.size()) << "one engine loop each";
    EXPECT_EQ(speeds.size(), all.size()) << "no two accelerate alike";
}

TEST_F(Vehicles, TheStarterIsFreeAndTheGentlest) {
    const auto& all = game::vehicle_table();
    const auto& starter = all.front();
    EXPECT_EQ(starter.price, 0);
    for (std::size_t i = 1; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        EXPECT_GT(all[i].price, all[i - 1].price) << "dearer along the showroom";
        EXPECT_LT(starter.max_speed, all[i].max_speed + 10) << "no racer";
        EXPECT_GE(starter.steer_angle, all[i].steer_angle) << "the widest lock";
    }
}

}  // namespace

// The car screen's previews show the whole vehicle: every pixel of a preview's edge is the
// studio's pale sky or floor, none the vehicle's body, windows or tyres.
TEST(VehiclePreviews, ShowTheWholeVehicle) {
    for (const menu_author::VehicleSpec& v : game::vehicle_table()) {
        const auto file = content_test::assets_root() / "pictures" / ("vehicle_" + v.name + ".png");
        const engine::PictureData picture = engine::read_png_file(file);
        const int w = picture.size.x, h = picture.size.y;
        int vehicle_pixels = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
                const std::uint8_t* p = &picture.rgba[static_cast<std::size_t>((y * w + x) * 4)];
                // The studio is pale: all three channels high.
                if (std::min({p[0], p[1], p[2]}) < 140) ++vehicle_pixels;
            }
        EXPECT_EQ(vehicle_pixels, 0) << v.name << ": the vehicle reaches the picture's edge";
    }
}
