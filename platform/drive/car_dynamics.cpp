#include "platform/drive/car_dynamics.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// The engine pulls fully up to this share of the top speed, then less and less down to nothing
// at the top speed, which it therefore reaches and does not pass.
constexpr float kTaperStart = 0.75f;
// The share of the grip a full lock may ask for at speed, leaving room for the transients.
constexpr float kSteerGripShare = 0.85f;
// Sequential passes over the two axles' tyre impulses.
constexpr int kTyrePasses = 6;

float engine_pull(float speed, float top) {
    return std::clamp((1.0f - speed / top) / (1.0f - kTaperStart), 0.0f, 1.0f);
}

struct Body {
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

// An axle's contact point, pushed sideways (and, when locked, along) by impulses up to the
// friction its tyres have this step.
struct Tyre {
    b2Vec2 offset;  // from the centre of mass
    b2Vec2 side;    // unit: across the wheel
    b2Vec2 along;   // unit: along the wheel
    float limit;    // largest impulse, N·s
    bool locked;    // also resists rolling (handbrake)
    b2Vec2 total{0.0f, 0.0f};

    // Removes the slip up to the limit; the running total keeps the limit over the passes.
    void solve(Body& b) {
        const b2Vec2 vp = b.point_velocity(offset);
        b2Vec2 want = -b.effective_mass(offset, side) * b2Dot(vp, side) * side;
        if (locked) want += -b.effective_mass(offset, along) * b2Dot(vp, along) * along;
        b2Vec2 next = total + want;
        const float length = next.Length();
        if (length > limit) next *= limit / length;
        b.apply(next - total, offset);
        total = next;
    }
};

// The forward speed after a step of engine, brakes and resistances.
float roll(float u, float mass, const CarTuning& t, const DriveInput& input, float dt) {
    const float top = t.max_speed_kmh / kKmh;
    const float top_back = t.max_reverse_speed_kmh / kKmh;
    const float resist = t.rolling_resistance + t.air_drag * u * u / mass;
    const float pull = t.mass * t.acceleration / mass;
    const bool backwards = u <= -kStoppedSpeed;
    const bool forwards = u >= kStoppedSpeed;
    const float ahead = backwards ? 0.0f : input.throttle;
    const float reverse = forwards ? 0.0f : input.brake;
    // The engine covers the resistances below its top speed, so the top speed is the tunable's.
    float drive = 0.0f;
    if (ahead > 0.0f && u < top)
        drive += ahead * (pull * engine_pull(std::max(u, 0.0f), top) + resist);
    if (reverse > 0.0f && -u < top_back)
        drive -= reverse * (pull * engine_pull(std::max(-u, 0.0f), top_back) + resist);
    float brake = resist;
    if (forwards) brake += input.brake * t.brake_deceleration;
    if (backwards) brake += input.throttle * t.brake_deceleration;
    const float driven = u + dt * drive;
    // Braking and resistances stop the car; they never push it the other way.
    return std::copysign(std::max(std::abs(driven) - dt * brake, 0.0f), driven);
}

}  // namespace

float steer_limit(const CarTuning& t, float speed) {
    const float square = speed * speed;
    if (square <= 0.0f) return t.max_steer_angle;
    const float lateral = kSteerGripShare * t.grip * kGravity;
    return std::min(t.max_steer_angle, std::atan(t.wheel_base * lateral / square));
}

void step_car(CarMotion& motion, const CarFrame& frame, const CarTuning& t, const DriveInput& input,
              float dt) {
    const b2Vec2 forward = frame.forward;
    const b2Vec2 right = frame.right;
    Body body{motion.velocity, motion.angular_velocity, 1.0f / frame.mass, 1.0f / frame.inertia};

    const float u = b2Dot(body.v, forward);
    body.v += (roll(u, frame.mass, t, input, dt) - u) * forward;

    // The front wheels turn toward the input at their own speed.
    const float target = input.steer * steer_limit(t, u);
    const float step = t.steer_speed * dt;
    motion.steer_angle += std::clamp(target - motion.steer_angle, -step, step);

    // A bicycle: an axle at each end of the wheel base, each carrying half the weight.
    const float c = std::cos(motion.steer_angle), s = std::sin(motion.steer_angle);
    const float axle_limit = 0.5f * t.grip * kGravity * frame.mass * dt;
    const float half = 0.5f * t.wheel_base;
    Tyre tyres[2] = {
        {half * forward, c * right - s * forward, c * forward + s * right, axle_limit, false},
        {-half * forward, right, forward,
         input.handbrake ? axle_limit * t.handbrake_grip : axle_limit, input.handbrake},
    };
    for (int pass = 0; pass < kTyrePasses; ++pass)
        for (Tyre& tyre : tyres) tyre.solve(body);

    motion.velocity = body.v;
    motion.angular_velocity = body.w;
}

}  // namespace drive
