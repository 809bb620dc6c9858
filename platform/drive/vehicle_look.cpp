/*
 * Once a frame, turns how far the car moved and what its controller reports into wheel rotations,
 * lamp visibility and a body tilt. The low beam is set before the headlamps are shown, because
 * their visibility is read back from the controller. Distance, roll, lean, dip and the last
 * position carry over between frames; on_start seeds the position so that the first frame does not
 * count the car's starting place as driving.
 */
#include "platform/drive/vehicle_look.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/media/renderer.h"
#include "engine/media/sky_settings.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/car_dynamics.h"

namespace drive {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kG = 9.81f;
// A move this long in one frame is a reset of the car's place, not driving.
constexpr float kJump = 3.0f;
// Body lean: radians per g of sideways pull, at most kMaxLean; dip: radians at full brake.
constexpr float kLeanPerG = 0.045f;
constexpr float kMaxLean = 0.045f;
constexpr float kDipAtFullBrake = 0.022f;
// How quickly the body follows (1/s).
constexpr float kBodyRate = 7.0f;
// The sun's brightness below which a scene counts as dark.
constexpr float kDarkSun = 0.3f;

void show(const engine::Ref<engine::Object>& lamp, bool lit) {
    if (engine::Object* o = lamp.get())
        if (auto* r = o->get_component<engine::Renderer>()) r->visible = lit;
}

void turn(const engine::Ref<engine::Object>& wheel, const glm::quat& rotation) {
    if (engine::Object* o = wheel.get()) o->transform().set_local_rotation(rotation);
}

}  // namespace

LampState lamps_for(float u, const DriveInput& input) {
    const bool forwards = u >= kStoppedSpeed, backwards = u <= -kStoppedSpeed;
    LampState s;
    // Between the two thresholds the car counts as standing, so a pressed brake there lights the
    // reversing lamps and not the brake lamps.
    s.braking = (forwards && input.brake > 0.0f) || (backwards && input.throttle > 0.0f);
    s.reversing = backwards || (!forwards && input.brake > 0.0f);
    return s;
}

void VehicleLook::on_start() {
    last_position_ = transform().position();
}

void VehicleLook::on_frame() {
    CarController* car = object().get_component<CarController>();
    if (!car) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 forward = transform().forward();
    const glm::vec3 moved{p.x - last_position_.x, 0.0f, p.z - last_position_.z};
    // Updated even after a jump, so the next frame measures from the new place.
    last_position_ = p;
    // The dot product counts only movement along the heading: a sideways slide adds nothing and
    // backing up subtracts.
    if (glm::dot(moved, moved) < kJump * kJump) distance_ += glm::dot(moved, forward);
    roll_ = static_cast<float>(std::fmod(distance_ / wheel_radius, double{kTwoPi}));
    // fmod keeps the sign of the distance: 0.3 m backwards on a 0.3 m wheel gives -1 rad, stored
    // as about 5.28.
    if (roll_ < 0.0f) roll_ += kTwoPi;
    place_wheels(car->steer_angle());

    if (headlight_switch == HeadlightSwitch::Always) {
        car->set_low_beam(true);
    } else if (headlight_switch == HeadlightSwitch::Dark) {
        const engine::Color sun = engine::scene_lighting(world()).sun_color;
        // The weights add up to 1, so a grey sun of 0.2 per channel gives 0.2 and turns the beams
        // on.
        car->set_low_beam(0.2126f * sun.r + 0.7152f * sun.g + 0.0722f * sun.b < kDarkSun);
    }
    const LampState lamps = lamps_for(car->speed_kmh() / 3.6f, car->input());
    show(headlights, car->low_beam() || car->high_beam());
    show(brake_lights, lamps.braking);
    show(reverse_lights, lamps.reversing);
    follow_body(*car, lamps, static_cast<float>(world().time().delta()));
}

void VehicleLook::place_wheels(float steer) {
    const glm::quat roll = glm::angleAxis(roll_, glm::vec3(1, 0, 0));
    // The roll applies first, about the axle, and the steer then swings the rolled wheel; swapped,
    // the steering axis would spin with the wheel.
    const glm::quat front = glm::angleAxis(steer, glm::vec3(0, 1, 0)) * roll;
    turn(front_left, front);
    turn(front_right, front);
    turn(rear_left, roll);
    turn(rear_right, roll);
}

void VehicleLook::follow_body(const CarController& car, const LampState& lamps, float dt) {
    engine::Object* o = body.get();
    if (!o) return;
    const float u = car.speed_kmh() / 3.6f;
    // Speed squared over the turn radius, which is wheel base / tan(steer). At 10 m/s, 0.1 rad and
    // a 2.5 m base this is about 4 m/s², or 0.41 g, for a lean of about 0.018 rad.
    const float sideways = u * u * std::tan(car.steer_angle()) / car.wheel_base();
    const float lean_to = std::clamp(sideways / kG * kLeanPerG, -kMaxLean, kMaxLean);
    const DriveInput& in = car.input();
    float dip_to = 0.0f;
    if (lamps.braking)
        dip_to = u > 0.0f ? in.brake * kDipAtFullBrake : -in.throttle * kDipAtFullBrake;
    // The exponential makes the easing independent of frame rate: a 1/60 s frame closes about 11%
    // of the gap, and a zero step closes none.
    const float k = 1.0f - std::exp(-kBodyRate * std::max(dt, 0.0f));
    lean_ += (lean_to - lean_) * k;
    dip_ += (dip_to - dip_) * k;
    o->transform().set_local_rotation(glm::angleAxis(dip_, glm::vec3(1, 0, 0)) *
                                      glm::angleAxis(lean_, glm::vec3(0, 0, 1)));
}

}  // namespace drive
