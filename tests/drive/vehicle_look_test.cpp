// A driven car's look: the wheels turn by the distance driven over their radius and the front
// ones by the controller's wheel angle, and the brake lamps are lit exactly while the pedals
// slow the car.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <string>

#include "engine/media/renderer.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/car_dynamics.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/vehicle_look.h"

using drive::CarController;
using drive::DriveInput;
using drive::VehicleLook;
using engine::testing::Harness;

namespace {

constexpr float kRadius = 0.32f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

std::string lamp(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Renderer", "fields": {"visible": false}}]})";
}

std::string car_scene() {
    return R"({"name": "Flat", "objects": [{"name": "Car", "components": [
        {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
        {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
        {"type": "CarController", "fields": {}},
        {"type": "VehicleLook", "fields": {"body": "/Car/Body", "front_left": "/Car/FL",
            "front_right": "/Car/FR", "rear_left": "/Car/RL", "rear_right": "/Car/RR",
            "headlights": "/Car/Body/Head", "brake_lights": "/Car/Body/Brake",
            "reverse_lights": "/Car/Body/Reverse", "wheel_radius": 0.32}}],
      "children": [
        {"name": "Body", "children": [)" +
           lamp("Head") + "," + lamp("Brake") + "," + lamp("Reverse") + R"(]},
        {"name": "FL"}, {"name": "FR"}, {"name": "RL"}, {"name": "RR"}]}]})";
}

class Look : public ::testing::Test {
protected:
    void SetUp() override {
        drive::register_components();
        h.set_delta(1.0 / 60);
        h.load_scene(car_scene());
        h.tick(2);
    }
    CarController& car() { return h.component<CarController>("/Car"); }
    VehicleLook& look() { return h.component<VehicleLook>("/Car"); }
    glm::quat wheel(const char* name) { return h.object(name).transform().local_rotation(); }
    bool lit(const char* lamp) { return h.component<engine::Renderer>(lamp).visible; }
    glm::vec3 position() { return h.object("/Car").transform().position(); }
    // The wheel's turn about its axle (x), in [0, 2 pi).
    static float roll_of(const glm::quat& q) {
        const glm::vec3 up = q * glm::vec3(0, 1, 0);
        float a = std::atan2(up.z, up.y);
        return a < 0 ? a + kTwoPi : a;
    }
    static float wrapped_difference(float a, float b) {
        return std::abs(std::remainder(a - b, kTwoPi));
    }
    Harness h;
};

TEST_F(Look, TheWheelsRollByTheDistanceDrivenAndTheFrontOnesSteerWithTheInput) {
    const glm::vec3 start = position();
    double travelled = 0;
    glm::vec3 last = start;
    // Ahead with the wheel turned right, then the wheel back left, then reversing.
    struct Leg {
        DriveInput input;
        int frames;
    };
    for (const Leg& leg : {Leg{{1, 0, 0.8f, false}, 90}, Leg{{0.6f, 0, -0.5f, false}, 60},
                           Leg{{0, 1, 0, false}, 200}, Leg{{0, 1, 0.3f, false}, 60}}) {
        for (int i = 0; i < leg.frames; ++i) {
            car().set_input(leg.input);
            h.tick(1);
            const glm::vec3 p = position();
            const glm::vec3 forward = h.object("/Car").transform().forward();
            travelled += glm::dot(glm::vec3(p.x - last.x, 0, p.z - last.z), forward);
            last = p;
            // Rear wheels: only the roll; front wheels: the steer about the car's up axis.
            const float expected = static_cast<float>(std::fmod(travelled / kRadius, kTwoPi));
            ASSERT_LT(wrapped_difference(roll_of(wheel("/Car/RL")), expected), 1e-3f)
                << "frame " << i << " after " << travelled << " m";
            ASSERT_LT(wrapped_difference(roll_of(wheel("/Car/RR")), expected), 1e-3f);
            // The axle of a wheel turned right (towards +x) by a points to (cos a, 0, -sin a).
            for (const char* front : {"/Car/FL", "/Car/FR"}) {
                const glm::vec3 axle = wheel(front) * glm::vec3(1, 0, 0);
                ASSERT_NEAR(axle.y, 0, 1e-5f);
                ASSERT_NEAR(std::atan2(-axle.z, axle.x), car().steer_angle(), 1e-4f);
            }
            ASSERT_NEAR(glm::dot(wheel("/Car/RL") * glm::vec3(1, 0, 0), glm::vec3(1, 0, 0)), 1,
                        1e-5f);
        }
    }
    // It really drove both ways, steered both ways, and the wheels went round many times.
    EXPECT_LT(travelled, 0.0);
    EXPECT_NEAR(look().distance(), travelled, 1e-3);
    EXPECT_GT(glm::length(position() - start), 5 * kTwoPi * kRadius);
}

TEST_F(Look, TheBrakeLampsAreLitExactlyWhileThePedalsSlowTheCar) {
    struct Case {
        const char* what;
        float speed_kmh;  // along the car, set before the pedals
        DriveInput input;
        bool braking, reversing;
    };
    const Case cases[] = {
        {"braking ahead", 30, {0, 1, 0, false}, true, false},
        {"light braking ahead", 30, {0, 0.2f, 0.5f, false}, true, false},
        {"throttle ahead", 30, {1, 0, 0, false}, false, false},
        {"coasting ahead", 30, {0, 0, 0, false}, false, false},
        {"handbrake alone", 30, {0, 0, 0, true}, false, false},
        {"standing, brake pedal drives backwards", 0, {0, 1, 0, false}, false, true},
        {"standing still", 0, {0, 0, 0, false}, false, false},
        {"reversing", -10, {0, 1, 0, false}, false, true},
        {"throttle while rolling back", -10, {1, 0, 0, false}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.load_scene(car_scene());
        h.tick(2);
        auto& rb = *h.object("/Car").get_component<engine::RigidBody>();
        rb.set_velocity({0, 0, c.speed_kmh / 3.6f});
        car().set_input(c.input);
        h.tick(1);
        EXPECT_EQ(lit("/Car/Body/Brake"), c.braking);
        EXPECT_EQ(lit("/Car/Body/Reverse"), c.reversing);
    }
    // Braking from speed to a standstill: lit on every frame the car still rolls ahead, out
    // the frame it stops (from then the pedal reverses).
    h.load_scene(car_scene());
    h.tick(2);
    h.object("/Car").get_component<engine::RigidBody>()->set_velocity({0, 0, 8});
    int lit_frames = 0;
    bool stopped = false;
    for (int i = 0; i < 120 && !stopped; ++i) {
        car().set_input({0, 1, 0, false});
        h.tick(1);
        const bool rolling = car().speed_kmh() / 3.6f >= drive::kStoppedSpeed;
        ASSERT_EQ(lit("/Car/Body/Brake"), rolling) << "frame " << i;
        lit_frames += rolling;
        stopped = !rolling;
    }
    EXPECT_TRUE(stopped);
    EXPECT_GT(lit_frames, 30);
}

TEST_F(Look, TheHeadlampsGlowWithTheBeamsAndTheBodyLeansOutOfATurn) {
    // Daylight: the beams stay off under the default sun.
    EXPECT_FALSE(car().low_beam());
    EXPECT_FALSE(lit("/Car/Body/Head"));
    look().headlight_switch = drive::HeadlightSwitch::Always;
    h.tick(1);
    EXPECT_TRUE(car().low_beam());
    EXPECT_TRUE(lit("/Car/Body/Head"));
    // Fast and turning right: the body rolls to the left (its up tips towards -x), a little.
    h.object("/Car").get_component<engine::RigidBody>()->set_velocity({0, 0, 12});
    for (int i = 0; i < 40; ++i) {
        car().set_input({0.4f, 0, 1, false});
        h.tick(1);
    }
    const glm::vec3 up = h.object("/Car/Body").transform().local_rotation() * glm::vec3(0, 1, 0);
    EXPECT_LT(up.x, -0.005f);
    EXPECT_GT(up.y, std::cos(0.06f));
}

}  // namespace
