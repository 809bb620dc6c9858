// One fixed step of a car's motion on the ground plane: engine, brakes and resistances along
// the car, steering, and the two axles' tyre grip. Works on velocities in Box2D's frame only,
// so it holds no state and touches no body. Depends on Box2D's math and the car's tuning.
#pragma once

#include <box2d/b2_math.h>

#include "platform/drive/car_tuning.h"
#include "platform/drive/drive_input.h"

namespace drive {

// Below this forward speed (m/s) the car counts as stopped: the brake pedal drives backwards
// and the engine idles.
inline constexpr float kStoppedSpeed = 0.3f;

// The state of a car's body the step changes, in Box2D's frame (angular velocity positive
// counter-clockwise, which turns the car left).
struct CarMotion {
    b2Vec2 velocity{0.0f, 0.0f};  // of the centre of mass, m/s
    float angular_velocity = 0;   // rad/s
    float steer_angle = 0;        // front wheels, rad, positive to the right
};

// What the step reads of the body.
struct CarFrame {
    b2Vec2 forward;  // unit
    b2Vec2 right;    // unit
    float mass;      // kg
    float inertia;   // kg·m² about the centre of mass
};

// The largest wheel angle at a speed (m/s): full lock at walking pace, cut at speed so full
// lock asks 85% of the grip.
float steer_limit(const CarTuning& tuning, float speed);

// Advances `motion` by `dt` seconds of driving with `input`. Along the car, the engine force
// (tuning mass × acceleration) pulls in full up to 75% of the top speed and tapers to nothing
// at it, and covers the rolling resistance and air drag meanwhile, so full throttle settles
// exactly at the top speed; brakes and resistances slow the car to a standstill, never past
// it. The front wheels turn toward the input at the steer speed, their lock cut by speed. Then
// the two axles (the wheel base apart, about the centre of mass, each carrying half the
// weight) take sideways impulses up to grip × their load: within that the car follows the
// bicycle's arc, past it it slides. The handbrake locks the rear axle: it then resists sliding
// both ways, with handbrake_grip of its grip.
void step_car(CarMotion& motion, const CarFrame& frame, const CarTuning& tuning,
              const DriveInput& input, float dt);

}  // namespace drive
