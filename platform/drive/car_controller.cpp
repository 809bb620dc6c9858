#include "platform/drive/car_controller.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/object.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "platform/drive/car_log_items.h"

namespace drive {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// Below this forward speed (m/s) the car counts as stopped: the brake pedal drives backwards,
// and the engine sound idles.
constexpr float kStopped = 0.3f;
// The engine pulls fully up to this share of the top speed, then less and less down to nothing
// at the top speed, which it therefore reaches and does not pass.
constexpr float kTaperStart = 0.75f;
// The share of the grip a full lock may ask for at speed, leaving room for the transients.
constexpr float kSteerGripShare = 0.85f;
// Sequential passes over the two axles' tyre impulses.
constexpr int kTyrePasses = 6;
// Damping (1/s) of a disabled car's body, so it still rolls to a stop.
constexpr float kCoastDrag = 0.8f;
constexpr float kCoastAngularDrag = 3.0f;

float clamped(float v, float lo, float hi) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, lo, hi);
}

float engine_pull(float speed, float top) {
    return std::clamp((1.0f - speed / top) / (1.0f - kTaperStart), 0.0f, 1.0f);
}

// An axle's contact point, pushed sideways (and, when locked, along) by impulses up to the
// friction the tyres have this step.
struct Tyre {
    b2Vec2 offset;  // from the centre of mass
    b2Vec2 side;    // unit: across the wheel
    b2Vec2 along;   // unit: along the wheel
    float limit;    // largest impulse, N·s
    bool locked;    // also resists rolling (handbrake)
    b2Vec2 total{0.0f, 0.0f};
};

struct Motion {
    b2Vec2 v;
    float w;
    float inv_mass;
    float inv_inertia;

    b2Vec2 point_velocity(const b2Vec2& offset) const { return v + b2Cross(w, offset); }
    void apply(const b2Vec2& impulse, const b2Vec2& offset) {
        v += inv_mass * impulse;
        w += inv_inertia * b2Cross(offset, impulse);
    }
    float effective_mass(const b2Vec2& offset, const b2Vec2& dir) const {
        const float rn = b2Cross(offset, dir);
        return 1.0f / (inv_mass + inv_inertia * rn * rn);
    }
};

// Removes the tyre's slip up to its limit; the running total keeps the limit over the passes.
void solve(Tyre& t, Motion& m) {
    const b2Vec2 vp = m.point_velocity(t.offset);
    b2Vec2 want = -m.effective_mass(t.offset, t.side) * b2Dot(vp, t.side) * t.side;
    if (t.locked) want += -m.effective_mass(t.offset, t.along) * b2Dot(vp, t.along) * t.along;
    b2Vec2 total = t.total + want;
    const float length = total.Length();
    if (length > t.limit) total *= t.limit / length;
    m.apply(total - t.total, t.offset);
    t.total = total;
}

}  // namespace

void CarController::set_input(const DriveInput& input) {
    if (!is_active_and_enabled()) return;
    input_.throttle = clamped(input.throttle, 0.0f, 1.0f);
    input_.brake = clamped(input.brake, 0.0f, 1.0f);
    input_.steer = clamped(input.steer, -1.0f, 1.0f);
    input_.handbrake = input.handbrake;
}

engine::RigidBody* CarController::body() const {
    return object().get_component<engine::RigidBody>();
}

float CarController::forward_speed() const {
    const engine::RigidBody* rb = body();
    if (!rb) return 0.0f;
    if (const b2Body* b = rb->box2d_body())
        return b2Dot(b->GetLinearVelocity(), b->GetWorldVector(b2Vec2(0.0f, 1.0f)));
    const glm::vec3 v = rb->velocity();
    const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
    return v.x * forward.x + v.z * forward.z;
}

float CarController::speed_kmh() const {
    return forward_speed() * kKmh;
}

float CarController::max_steer_angle_at(float speed_kmh) const {
    const float u = speed_kmh / kKmh;
    const float lateral = kSteerGripShare * tuning_.grip * kGravity;
    if (u * u <= 0.0f) return tuning_.max_steer_angle;
    return std::min(tuning_.max_steer_angle, std::atan(tuning_.wheel_base * lateral / (u * u)));
}

void CarController::set_tuning(const CarTuning& tuning) {
    const std::string problem = tuning.problem();
    if (!problem.empty()) throw std::invalid_argument("car tuning: " + problem);
    tuning_ = tuning;
    if (is_active_and_enabled())
        if (engine::RigidBody* rb = body()) rb->set_mass(tuning_.mass);
}

void CarController::set_idle_engine_volume(float volume) {
    idle_volume_ = clamped(volume, 0.0f, 1.0f);
    update_engine_sound();
}
void CarController::set_min_engine_volume(float volume) {
    min_volume_ = clamped(volume, 0.0f, 1.0f);
    update_engine_sound();
}
void CarController::set_max_engine_volume(float volume) {
    max_volume_ = clamped(volume, 0.0f, 1.0f);
    update_engine_sound();
}
void CarController::set_min_engine_pitch(float pitch) {
    min_pitch_ = clamped(pitch, 0.0f, kMaxPitch);
    update_engine_sound();
}
void CarController::set_max_engine_pitch(float pitch) {
    max_pitch_ = clamped(pitch, 0.0f, kMaxPitch);
    update_engine_sound();
}

void CarController::update_engine_sound() {
    engine::AudioSource* sound = engine_sound.get();
    if (!sound) return;
    const float u = std::abs(forward_speed());
    if (u < kStopped) {
        sound->set_volume(idle_volume_);
        sound->pitch = min_pitch_;
        return;
    }
    const float top =
        (forward_speed() < 0.0f ? tuning_.max_reverse_speed_kmh : tuning_.max_speed_kmh) / kKmh;
    const float x = std::min(u / top, 1.0f);
    sound->set_volume(min_volume_ + (max_volume_ - min_volume_) * x);
    sound->pitch = min_pitch_ + (max_pitch_ - min_pitch_) * x;
}

void CarController::on_enable() {
    reported_no_body_ = false;
    engine::RigidBody* rb = body();
    if (!rb) return;
    rb->set_mass(tuning_.mass);
    if (coasting_) {
        if (b2Body* b = rb->box2d_body()) {
            b->SetLinearDamping(rb->drag());
            b->SetAngularDamping(rb->angular_drag());
        }
        coasting_ = false;
    }
}

void CarController::on_disable() {
    input_ = {};
    engine::RigidBody* rb = body();
    if (!rb) return;
    if (b2Body* b = rb->box2d_body()) {
        // The tyres are this component's; without them the body would slide on like on ice.
        b->SetLinearDamping(std::max(rb->drag(), kCoastDrag));
        b->SetAngularDamping(std::max(rb->angular_drag(), kCoastAngularDrag));
        coasting_ = true;
    }
}

void CarController::on_physics_step() {
    engine::RigidBody* rb = body();
    b2Body* b = rb ? rb->box2d_body() : nullptr;
    if (!b || rb->is_kinematic()) {
        if (!rb && !reported_no_body_) {
            engine::log().write(log_items::car_without_body,
                                "CarController on \"" + object().path() +
                                    "\" has no RigidBody on its object: it cannot drive");
            reported_no_body_ = true;
        }
        update_engine_sound();
        return;
    }
    const float h = static_cast<float>(world().time().fixed_delta());
    const CarTuning& t = tuning_;
    const float mass = b->GetMass();
    float inertia = b->GetInertia() - mass * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    // A body without shapes has no spread of its own: take a slab the length of the car.
    if (!(inertia > 0.0f)) inertia = mass * t.wheel_base * t.wheel_base / 6.0f;

    const b2Vec2 forward = b->GetWorldVector(b2Vec2(0.0f, 1.0f));
    const b2Vec2 right = b->GetWorldVector(b2Vec2(1.0f, 0.0f));
    Motion m{b->GetLinearVelocity(), b->GetAngularVelocity(), 1.0f / mass, 1.0f / inertia};

    // ---- along the car: engine, brakes, resistances
    const float u = b2Dot(m.v, forward);
    const float top = t.max_speed_kmh / kKmh;
    const float top_back = t.max_reverse_speed_kmh / kKmh;
    const float resist = t.rolling_resistance + t.air_drag * u * u / mass;
    const float pull = t.mass * t.acceleration / mass;
    const bool backwards = u <= -kStopped;
    const bool forwards = u >= kStopped;
    // The engine covers the resistances below its top speed, so the top speed is the tunable's.
    const float ahead = backwards ? 0.0f : input_.throttle;
    const float reverse = forwards ? 0.0f : input_.brake;
    float drive = 0.0f;
    if (ahead > 0.0f && u < top)
        drive += ahead * (pull * engine_pull(std::max(u, 0.0f), top) + resist);
    if (reverse > 0.0f && -u < top_back)
        drive -= reverse * (pull * engine_pull(std::max(-u, 0.0f), top_back) + resist);
    float brake = resist;
    if (forwards) brake += input_.brake * t.brake_deceleration;
    if (backwards) brake += input_.throttle * t.brake_deceleration;
    float u_next = u + h * drive;
    // Braking and resistances stop the car; they never push it the other way.
    const float slowed = std::max(std::abs(u_next) - h * brake, 0.0f);
    u_next = std::copysign(slowed, u_next);
    m.v += (u_next - u) * forward;

    // ---- steering: the front wheels turn toward the input at their own speed
    const float target = input_.steer * max_steer_angle_at(u * kKmh);
    const float step = t.steer_speed * h;
    steer_angle_ += std::clamp(target - steer_angle_, -step, step);

    // ---- tyres: a bicycle with an axle at each end of the wheel base
    const float c = std::cos(steer_angle_), s = std::sin(steer_angle_);
    const float axle_limit = 0.5f * t.grip * kGravity * mass * h;
    const float half = 0.5f * t.wheel_base;
    Tyre tyres[2] = {
        {half * forward, c * right - s * forward, c * forward + s * right, axle_limit, false},
        {-half * forward, right, forward,
         input_.handbrake ? axle_limit * t.handbrake_grip : axle_limit, input_.handbrake},
    };
    for (int pass = 0; pass < kTyrePasses; ++pass)
        for (Tyre& tyre : tyres) solve(tyre, m);

    b->SetLinearVelocity(m.v);
    b->SetAngularVelocity(m.w);
    update_engine_sound();
}

std::string CarController::volume_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return "";
    return "a volume in 0..1, found " + std::to_string(v);
}

std::string CarController::pitch_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f && v <= kMaxPitch) return "";
    return "a pitch in 0..10, found " + std::to_string(v);
}

}  // namespace drive
