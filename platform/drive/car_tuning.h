// The tunables of a car: what its engine, brakes, steering and tyres can do. Plain data with
// its own checks, read by the vehicle controller and by content. Depends on nothing.
#pragma once

#include <string>

namespace drive {

// Units are SI (kilograms, metres, seconds, radians) except the speeds, which are km/h as the
// game reads them. The defaults are a small car at the game's scale.
struct CarTuning {
    float mass = 1200.0f;                 // kg; given to the car's RigidBody when enabled
    float max_speed_kmh = 140.0f;         // km/h: top speed forward
    float max_reverse_speed_kmh = 30.0f;  // km/h: top speed backwards
    float acceleration = 3.2f;        // m/s² of full throttle from standstill (0-100 ≈ 8.7 s)
    float brake_deceleration = 8.0f;  // m/s² of full brake, on top of the resistances
    float max_steer_angle = 0.6f;     // rad: front wheel angle at full lock, at low speed
    float steer_speed = 3.0f;         // rad/s: how fast the front wheels turn to the input
    float wheel_base = 2.5f;          // m between the axles, centred on the body's centre
    float grip = 0.95f;               // g: sideways friction of the tyres (× 9.81 m/s²)
    float handbrake_grip = 0.35f;     // 0..1: share of the rear grip left with the handbrake
    float rolling_resistance = 1.0f;  // m/s²: tyres and engine braking, while rolling
    float air_drag = 0.43f;           // N per (m/s)²: ½·air density·drag area

    // What is wrong with a field's value, "" when it is fine.
    static std::string mass_problem(float v);
    static std::string speed_problem(float v);
    static std::string positive_problem(float v);
    static std::string non_negative_problem(float v);
    static std::string steer_angle_problem(float v);
    static std::string share_problem(float v);
    // The first bad field as "field: problem", "" when all are fine.
    std::string problem() const;
};

}  // namespace drive
