/*
 * Checks a speed dial on the HUD against the car it follows, in two ways. The gear rule is called
 * directly, without a scene, over a table of speeds and pedals. The rest loads a scene, drives the
 * car by setting pedals and ticking the harness, then reads back the two texts and the dial's
 * fill. The HUD is read only after ticks, so it and the controller are compared on the same frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/speedometer.h"

using drive::Speedometer;
using engine::testing::Harness;

namespace {

// A car on an empty plane and a HUD dial that follows it.
constexpr const char* kScene = R"({"name": "Flat", "objects": [
    {"name": "Car", "components": [
        {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
        {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
        {"type": "CarController"}]},
    {"name": "Hud", "components": [
        {"type": "Rect"},
        {"type": "Speedometer", "fields": {"car": "/Car:CarController",
            "speed_text": "/Hud/Speed:Text", "gear_text": "/Hud/Gear:Text",
            "dial": "/Hud/Dial:Image"}}],
     "children": [
        {"name": "Speed", "components": [{"type": "Rect"}, {"type": "Text"}]},
        {"name": "Gear", "components": [{"type": "Rect"}, {"type": "Text"}]},
        {"name": "Dial", "components": [{"type": "Rect"},
            {"type": "Image", "fields": {"type": "Filled", "fill_method": "Radial"}}]}]}]})";

class SpeedometerTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive::register_components();
        h.set_delta(0.02);
        h.load_scene(kScene);
        // The scene test reads its opening "0" and "N" with no tick of its own, so they come from
        // the load and this one frame.
        h.tick(1);
    }
    drive::CarController& car() { return h.component<drive::CarController>("/Car"); }
    std::string speed() { return h.component<engine::ui::Text>("/Hud/Speed").text; }
    std::string gear() { return h.component<engine::ui::Text>("/Hud/Gear").text; }
    float dial() { return h.component<engine::ui::Image>("/Hud/Dial").fill_amount(); }

    Harness h;
};

}  // namespace

TEST(Speedometer, GearFollowsTheWayTheCarGoesAndThePedalsWhenStanding) {
    struct Case {
        float kmh, throttle, brake;
        char gear;
    };
    // Each row is km/h, throttle, brake and the expected letter; at 0.3 km/h the pedal and the
    // motion point the same way.
    const Case cases[] = {
        {30, 0, 0, 'D'}, {30, 0, 1, 'D'},  // braking while rolling forward stays in D
        {-5, 0, 0, 'R'}, {-5, 1, 0, 'R'},  // rolling back is R whatever the pedals
        {0, 0, 0, 'N'},  {0.3f, 1, 0, 'D'}, {-0.3f, 0, 1, 'R'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Speedometer::gear(c.kmh, c.throttle, c.brake), c.gear)
            << c.kmh << " km/h, throttle " << c.throttle << ", brake " << c.brake;
}

TEST_F(SpeedometerTest, ShowsTheCarsWholeSpeedGearAndShareOfTopSpeed) {
    EXPECT_EQ(speed(), "0");
    EXPECT_EQ(gear(), "N");
    EXPECT_FLOAT_EQ(dial(), 0);

    car().set_input({1, 0, 0, false});
    h.tick_seconds(2.0);
    const float kmh = car().speed_kmh();
    // Without real speed the checks below would also pass for a dial stuck at zero.
    ASSERT_GT(kmh, 10);
    // Rounded to the nearest whole number: 27.6 km/h reads "28".
    EXPECT_EQ(speed(), std::to_string(std::lround(kmh)));
    EXPECT_EQ(gear(), "D");
    EXPECT_EQ(h.component<engine::ui::Text>("/Hud/Gear").color, Speedometer::kForwardColor);
    // The fill is a share from 0 to 1, so 30 km/h of a top speed of 120 would fill 0.25.
    EXPECT_NEAR(dial(), kmh / car().max_speed_kmh(), 0.01);

    // Brake to a stand, then the brake pedal backs the car up.
    car().set_input({0, 1, 0, false});
    // One pedal does both jobs, so the time must cover the braking and the backing up after it.
    h.tick_seconds(6.0);
    ASSERT_LT(car().speed_kmh(), -1);
    EXPECT_EQ(speed(), std::to_string(std::lround(-car().speed_kmh()))) << "shown without sign";
    EXPECT_EQ(gear(), "R");
    EXPECT_EQ(h.component<engine::ui::Text>("/Hud/Gear").color, Speedometer::kReverseColor);
}
