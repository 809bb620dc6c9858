// The ground under a car: packed snow and ice take grip, brakes and traction from it; a
// surface area overrides the scene's ground while the car is inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/surface.h"

using drive::CarController;
using engine::testing::Harness;
using engine::testing::step_physics;

namespace {

constexpr float kStep = 0.02f;

// A car heading +z from the origin on a ground of `grip`, with a cleared stretch of road (a
// surface area of grip 0.8) across z = 20..30.
std::string scene(float grip, bool snow) {
    return R"({"name": "Yard", "objects": [
        {"name": "Car", "components": [
            {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
            {"type": "CarController", "fields": {"ground_grip": )" +
           std::to_string(grip) + R"(, "snow_ground": )" + (snow ? "true" : "false") + R"(}}]},
        {"name": "Cleared", "transform": {"position": [0, 0, 25]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [8, 1, 10]}},
            {"type": "SurfaceArea", "fields": {"grip": 0.8}}]}]})";
}

struct Yard {
    explicit Yard(float grip, bool snow = false) {
        drive::register_components();
        h.set_delta(kStep);
        h.load_scene(scene(grip, snow));
        h.tick(1);
    }
    CarController& car() { return h.component<CarController>("/Car"); }
    float z() { return h.object("/Car").transform().position().z; }
    // Full brake from `kmh` rolling straight ahead (before the cleared stretch); metres to rest.
    float stopping_distance(float kmh) {
        h.component<engine::RigidBody>("/Car").set_velocity({0, 0, kmh / 3.6f});
        const float start = z();
        car().set_input({0, 1, 0, false});
        for (int i = 0; i < 2000 && car().speed_kmh() > 0.0f; ++i) step_physics(h, 1);
        return z() - start;
    }
    Harness h;
};

TEST(Surface, TheSameBrakeStopsTheSameCarLaterOnSnowAndLaterStillOnIce) {
    // 40 km/h and the full brake, 15 m short of the cleared stretch on every ground.
    const float asphalt = Yard(1.0f).stopping_distance(40);
    const float snow = Yard(0.4f, true).stopping_distance(40);
    const float ice = Yard(0.2f).stopping_distance(40);
    EXPECT_GT(snow, 1.5f * asphalt) << asphalt << " m on asphalt, " << snow << " m on snow";
    EXPECT_GT(ice, 1.3f * snow) << ice << " m on ice";
    // On snow the brake can pass no more than the tyres' grip to the ground: the small car's
    // 0.95 g × 0.4 (plus its rolling resistance) in place of its 8 m/s² brake.
    const drive::CarTuning t;
    const float v0 = 40 / 3.6f;
    const float limited = t.grip * 0.4f * 9.81f + t.rolling_resistance;
    EXPECT_NEAR(snow, v0 * v0 / (2 * limited), 0.6f);
}

TEST(Surface, AnAreaRulesWhileTheCarIsInsideItThenTheGroundAgain) {
    Yard yard(0.4f, true);
    CarController& car = yard.car();
    const drive::CarTuning own = car.tuning();
    EXPECT_EQ(car.surface(), (drive::Surface{0.4f, true}));
    EXPECT_FLOAT_EQ(car.grip(), own.grip * 0.4f) << "the computer driver plans with this";
    EXPECT_LT(car.brake_deceleration(), own.brake_deceleration);
    EXPECT_EQ(car.tuning().grip, own.grip) << "the car's own tuning is untouched";

    // Drive through the cleared stretch at a steady crawl and watch what it drives on.
    yard.h.component<engine::RigidBody>("/Car").set_velocity({0, 0, 8});
    car.set_input({0.3f, 0, 0, false});
    bool cleared = false;
    while (yard.z() < 40) {
        step_physics(yard.h, 1);
        if (yard.z() > 23 && yard.z() < 27) cleared = cleared || car.surface().grip == 0.8f;
    }
    EXPECT_TRUE(cleared) << "inside the area the car drives on cleared road";
    EXPECT_EQ(car.surface(), (drive::Surface{0.4f, true})) << "past it, on snow again";
}

TEST(Surface, AsphaltLeavesTheTuningAsItIs) {
    const drive::CarTuning t;
    const drive::CarTuning on = drive::on_surface(t, {});
    EXPECT_EQ(on.grip, t.grip);
    EXPECT_EQ(on.brake_deceleration, t.brake_deceleration);
    EXPECT_EQ(on.acceleration, t.acceleration);
}

}  // namespace
