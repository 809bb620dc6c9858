#include "platform/drive/car_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/object.h"
#include "engine/physics/rigid_body.h"

namespace drive {

namespace {

float clamped(float v, float lo, float hi) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, lo, hi);
}

}  // namespace

void CarController::set_input(const DriveInput& input) {
    input_.throttle = clamped(input.throttle, 0.0f, 1.0f);
    input_.brake = clamped(input.brake, 0.0f, 1.0f);
    input_.steer = clamped(input.steer, -1.0f, 1.0f);
    input_.handbrake = input.handbrake;
}

float CarController::speed_kmh() const {
    return 0.0f;
}

float CarController::max_steer_angle_at(float) const {
    return tuning_.max_steer_angle;
}

void CarController::set_tuning(const CarTuning& tuning) {
    const std::string problem = tuning.problem();
    if (!problem.empty()) throw std::invalid_argument("car tuning: " + problem);
    tuning_ = tuning;
}

void CarController::set_idle_engine_volume(float volume) {
    idle_volume_ = clamped(volume, 0.0f, 1.0f);
}
void CarController::set_min_engine_volume(float volume) {
    min_volume_ = clamped(volume, 0.0f, 1.0f);
}
void CarController::set_max_engine_volume(float volume) {
    max_volume_ = clamped(volume, 0.0f, 1.0f);
}
void CarController::set_min_engine_pitch(float pitch) {
    min_pitch_ = std::max(clamped(pitch, 0.0f, 1e6f), 0.0f);
}
void CarController::set_max_engine_pitch(float pitch) {
    max_pitch_ = std::max(clamped(pitch, 0.0f, 1e6f), 0.0f);
}

void CarController::on_enable() {}
void CarController::on_disable() {}
void CarController::on_physics_step() {}

engine::RigidBody* CarController::body() const {
    return object().get_component<engine::RigidBody>();
}

void CarController::update_engine_sound() {}

std::string CarController::volume_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return "";
    return "a volume in 0..1, found " + std::to_string(v);
}

std::string CarController::pitch_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f) return "";
    return "a pitch of 0 or more, found " + std::to_string(v);
}

}  // namespace drive
