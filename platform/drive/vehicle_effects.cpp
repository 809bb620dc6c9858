#include "platform/drive/vehicle_effects.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/chase_camera.h"

namespace drive {

namespace {
// Without a controller to say, the distance between the axles.
constexpr float kDefaultWheelBase = 2.5f;
constexpr float kSpinThrottle = 0.6f;
// A contact within this many seconds of the last bump is the same bump (a scrape).
constexpr double kBumpGap = 0.25;
// A tyre that moved faster than this (m/s) between frames was put somewhere, not driven.
constexpr float kJumpSpeed = 80.0f;
// The snow a tyre throws: m/s up, and back per m/s of the car's speed up to a most.
constexpr float kSprayUp = 1.6f;
constexpr float kSprayBack = 0.25f;
constexpr float kMostSprayBack = 3.0f;
}  // namespace

std::string VehicleEffects::non_negative_problem(float value) {
    return std::isfinite(value) && value >= 0.0f ? "" : "a number of 0 or more";
}

void VehicleEffects::on_enable() {
    has_last_ = false;
    sliding_ = spinning_ = false;
}

void VehicleEffects::on_frame() {
    const auto dt = static_cast<float>(world().time().delta());
    if (dt <= 0.0f) return;
    const CarController* car = object().get_component<CarController>();
    const engine::RigidBody* body = object().get_component<engine::RigidBody>();
    const engine::Transform& t = transform();
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-4f) return;
    forward = glm::normalize(forward);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const float half_base = 0.5f * (car ? car->wheel_base() : kDefaultWheelBase);
    const glm::vec3 side = right * (track * 0.5f);
    const glm::vec3 rear_axle = t.position() - forward * half_base;
    const glm::vec3 front_axle = t.position() + forward * half_base;
    // Rear left, rear right, front left, front right.
    const glm::vec3 tyres[4] = {rear_axle - side, rear_axle + side, front_axle - side,
                                front_axle + side};

    bool sliding = false;
    bool jumped = false;
    float speed = 0.0f;
    if (has_last_) {
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 v = (tyres[i] - last_rear_[i]) / dt;
            if (glm::length(v) > kJumpSpeed) {
                sliding = false;
                jumped = true;
                break;
            }
            sliding = sliding || std::abs(glm::dot(v, right)) > slide_speed;
            speed = std::max(speed, std::abs(glm::dot(v, forward)));
        }
    }
    const bool driven = car && car->is_active_and_enabled() && body && !body->is_kinematic();
    if (driven && car->input().handbrake && speed > slide_speed) sliding = true;
    sliding_ = sliding;
    spinning_ = driven && car->input().throttle >= kSpinThrottle && speed < spin_speed;
    on_snow_ = car && car->surface().snow;
    last_rear_[0] = tyres[0];
    last_rear_[1] = tyres[1];
    has_last_ = true;

    leave_marks(tyres, jumped);
    const bool reversing = car && car->speed_kmh() < 0.0f;
    throw_up(reversing ? forward : -forward, speed);
}

void VehicleEffects::leave_marks(const glm::vec3 (&tyres)[4], bool jumped) {
    // Rubber marks a slide on a hard ground; snow takes a track from every tyre that rolls
    // (the marks lay a piece per stretch a tyre moves, so one standing still lays none).
    SkidMarks* marks = skid_marks.get();
    for (int i = 0; i < 2 && marks; ++i)
        sliding_ && !on_snow_ ? marks->slide(i, tyres[i]) : marks->lift(i);
    if (SkidMarks* tracks = snow_tracks.get())
        for (int i = 0; i < SkidMarks::kTracks; ++i)
            on_snow_ && !jumped ? tracks->slide(i, tyres[i]) : tracks->lift(i);
}

void VehicleEffects::throw_up(const glm::vec3& backward, float speed) {
    const bool scrabbling = sliding_ || spinning_;
    engine::ParticleSystem* spray = snow_spray.get();
    // Without a spray of its own a car throws its dust on snow, rather than nothing.
    const bool dusty = !on_snow_ || !spray;
    if (engine::ParticleSystem* puff = dust.get())
        puff->rate = scrabbling && dusty ? dust_rate : 0.0f;
    if (!spray) return;
    float rate = 0.0f;
    if (on_snow_) rate = scrabbling ? spray_rate : speed > spray_speed ? light_spray_rate : 0.0f;
    spray->rate = rate;
    // Thrown up and back off the tyres, further the faster they turn.
    if (rate > 0.0f)
        spray->velocity = glm::vec3(0.0f, kSprayUp, 0.0f) +
                          backward * std::min(speed * kSprayBack, kMostSprayBack);
}

void VehicleEffects::on_collision_enter(engine::Collision& collision) {
    const float speed = glm::length(collision.relative_velocity);
    if (speed < bump_speed) return;
    const double now = world().time().time();
    if (last_bump_ >= 0.0 && now - last_bump_ < kBumpGap) return;
    last_bump_ = now;
    ++bumps_;
    const float hardness =
        0.3f + 0.7f * std::clamp((speed - bump_speed) / (hard_bump_speed - bump_speed), 0.0f, 1.0f);
    if (engine::ParticleSystem* s = sparks.get())
        s->emit_at(collision.point, static_cast<int>(std::round(6.0f + 18.0f * hardness)));
    if (engine::AudioSource* sound = bump_sound.get())
        if (sound->clip && sound->is_active_and_enabled())
            sound->play_one_shot(sound->clip, hardness);
    shake_camera(shake * hardness);
}

void VehicleEffects::shake_camera(float metres) {
    ChaseCamera* camera = world().find_first<ChaseCamera>();
    if (camera && camera->target.get() == &object()) camera->shake(metres);
}

}  // namespace drive
