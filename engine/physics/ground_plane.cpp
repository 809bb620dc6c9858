#include "engine/physics/ground_plane.h"

#include <cmath>

namespace engine::physics {

float yaw_of(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f)
        return std::atan2(forward.x, forward.z);
    // Yaw turns +x toward -z as it turns +z toward +x.
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    return std::atan2(-right.z, right.x);
}

}  // namespace engine::physics
