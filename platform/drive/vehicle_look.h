// How a driven car looks in motion: its wheels roll by the distance driven and the front ones
// steer by the controller's wheel angle, the brake and reversing lamps follow the pedals, the
// headlamps glow while the beams are on (switched on in the dark by default), and the body
// leans a little in turns and dips on braking. Reads the CarController on its object once a
// frame; allocates nothing. Depends on the engine core and the vehicle controller.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/ref.h"
#include "platform/drive/drive_input.h"

namespace engine {
class Object;
}

namespace drive {

class CarController;

// Which lamps a car shows for its forward speed (m/s) and pedals: the brake lamps while the
// pedals slow it (the brake rolling forwards, the throttle rolling backwards), the reversing
// lamps while it rolls backwards or the brake pedal drives it backwards from a standstill.
struct LampState {
    bool braking = false;
    bool reversing = false;
};
LampState lamps_for(float forward_speed, const DriveInput& input);

// Dark: the beams are on while the scene's sun is dim (night); Always: on; Manual: the
// controller's low_beam and high_beam fields alone decide.
enum class HeadlightSwitch { Dark, Always, Manual };
QD_ENUM_NAMES(HeadlightSwitch, "Dark", "Always", "Manual")

class VehicleLook : public engine::Component {
public:
    // The body, leant and dipped about the car's origin (its lamps are its children).
    engine::Ref<engine::Object> body;
    engine::Ref<engine::Object> front_left, front_right, rear_left, rear_right;
    // The lit glow of each lamp pair, shown only while lit.
    engine::Ref<engine::Object> headlights, brake_lights, reverse_lights;
    float wheel_radius = 0.3f;
    HeadlightSwitch headlight_switch = HeadlightSwitch::Dark;

    template <class V>
    void describe(V& v) {
        v.field("body", body);
        v.field("front_left", front_left);
        v.field("front_right", front_right);
        v.field("rear_left", rear_left);
        v.field("rear_right", rear_right);
        v.field("headlights", headlights);
        v.field("brake_lights", brake_lights);
        v.field("reverse_lights", reverse_lights);
        v.field("wheel_radius", wheel_radius);
        v.field("headlight_switch", headlight_switch);
        v.check("wheel_radius", [this] {
            return wheel_radius > 0 ? std::string()
                                    : "a radius above 0, found " + std::to_string(wheel_radius);
        });
    }

    // Metres driven along the car's heading since it started (negative backwards).
    double distance() const { return distance_; }
    // The wheels' turn about their axle, radians in [0, 2 pi).
    float roll_angle() const { return roll_; }
    // The body's lean (about the car's forward axis, positive leaning left) and dip (about its
    // right axis, positive nose down), radians.
    float lean() const { return lean_; }
    float dip() const { return dip_; }

    void on_start() override;
    void on_frame() override;

private:
    void place_wheels(float steer);
    void follow_body(const CarController& car, const LampState& lamps, float dt);

    double distance_ = 0;
    float roll_ = 0;
    float lean_ = 0;
    float dip_ = 0;
    glm::vec3 last_position_{0.0f};
};

}  // namespace drive
