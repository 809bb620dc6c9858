#include "platform/drive/surface.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {
constexpr float kGravity = 9.81f;
// Above this share a ground would grip better than the tuning's tyres were measured on.
constexpr float kMaxGripShare = 1.5f;
}  // namespace

std::string Surface::grip_problem(float v) {
    if (std::isfinite(v) && v > 0.0f && v <= kMaxGripShare) return "";
    return "a grip share above 0 and at most 1.5, found " + std::to_string(v);
}

CarTuning on_surface(const CarTuning& tuning, const Surface& ground) {
    CarTuning t = tuning;
    if (ground.grip == 1.0f) return t;
    t.grip = tuning.grip * ground.grip;
    const float traction = t.grip * kGravity;
    // Only a slippery ground limits the pedals: on asphalt the tuning's own figures hold.
    if (ground.grip < 1.0f) {
        t.brake_deceleration = std::min(tuning.brake_deceleration, traction);
        t.acceleration = std::min(tuning.acceleration, traction);
    }
    return t;
}

}  // namespace drive
