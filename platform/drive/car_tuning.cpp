/*
 * Checks a car's tuning values and words what is wrong with them. Each static check takes one
 * number and returns an empty string when it passes, or the expected range with the value found.
 * problem() runs them over the struct's fields and puts the field's name in front of the first
 * failure. Nothing is stored or changed along the way.
 */
#include "platform/drive/car_tuning.h"

#include <cmath>

namespace drive {

namespace {

// to_string writes six decimals, so -5 reads "-5.000000"; NaN gets one fixed spelling.
std::string shown(float v) {
    if (std::isnan(v)) return "NaN";
    std::string text = std::to_string(v);
    return text;
}

}  // namespace

// The finite test matters beside the comparison: infinity is above 0 and would pass without it.
std::string CarTuning::mass_problem(float v) {
    if (std::isfinite(v) && v > 0.0f) return "";
    return "a mass in kilograms above 0, found " + shown(v);
}

std::string CarTuning::speed_problem(float v) {
    if (std::isfinite(v) && v > 0.0f) return "";
    return "a top speed in km/h above 0, found " + shown(v);
}

std::string CarTuning::positive_problem(float v) {
    if (std::isfinite(v) && v > 0.0f) return "";
    return "a number above 0, found " + shown(v);
}

std::string CarTuning::non_negative_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f) return "";
    return "a number of 0 or more, found " + shown(v);
}

// 1.5 rad is about 86 degrees, just short of the quarter turn where a tangent has no finite value.
std::string CarTuning::steer_angle_problem(float v) {
    if (std::isfinite(v) && v > 0.0f && v < 1.5f) return "";
    return "an angle in radians above 0 and below 1.5, found " + shown(v);
}

std::string CarTuning::share_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return "";
    return "a share in 0..1, found " + shown(v);
}

std::string CarTuning::problem() const {
    const struct {
        const char* field;
        std::string problem;
    } checks[] = {
        {"mass", mass_problem(mass)},
        {"max_speed", speed_problem(max_speed_kmh)},
        {"max_reverse_speed", speed_problem(max_reverse_speed_kmh)},
        {"acceleration", positive_problem(acceleration)},
        {"brake_deceleration", positive_problem(brake_deceleration)},
        {"max_steer_angle", steer_angle_problem(max_steer_angle)},
        {"steer_speed", positive_problem(steer_speed)},
        {"wheel_base", positive_problem(wheel_base)},
        {"grip", non_negative_problem(grip)},
        {"handbrake_grip", share_problem(handbrake_grip)},
        {"rolling_resistance", non_negative_problem(rolling_resistance)},
        {"air_drag", non_negative_problem(air_drag)},
    };
    // Array order decides which failure is reported: with both mass and grip bad, only the mass
    // text comes back.
    for (const auto& c : checks)
        if (!c.problem.empty()) return std::string(c.field) + ": expected " + c.problem;
    return "";
}

}  // namespace drive
