// A point moved toward a target by at most a step, landing on it exactly once within reach, so
// that callers comparing against the target see the arrival. Depends on glm only.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

inline glm::vec3 move_towards(const glm::vec3& from, const glm::vec3& to, float max_step) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    if (length <= max_step || length == 0.0f) return to;
    return from + gap / length * max_step;
}

}  // namespace game
