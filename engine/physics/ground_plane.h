// The ground-plane mapping between the world and the 2D simulation: world (x, z) is Box2D
// (x, y), and yaw (rotation about world +y, positive turning forward +z toward +x) is the
// negated Box2D angle. Depends on glm and Box2D's math types.
#pragma once

#include <box2d/b2_math.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

inline b2Vec2 to_box2d(const glm::vec3& world) {
    return {world.x, world.z};
}

// A Box2D point or vector on the ground plane, at height `y`.
inline glm::vec3 from_box2d(const b2Vec2& v, float y = 0.0f) {
    return {v.x, y, v.y};
}

// The two planes have opposite handedness seen from above, hence the sign.
inline float angle_from_yaw(float yaw) {
    return -yaw;
}
inline float yaw_from_angle(float angle) {
    return -angle;
}

// An angle difference brought into [-pi, pi], the shorter way round.
inline float wrapped_angle(float angle) {
    constexpr float kTwoPi = 2.0f * b2_pi;
    while (angle > b2_pi) angle -= kTwoPi;
    while (angle < -b2_pi) angle += kTwoPi;
    return angle;
}

// Yaw of a rotation, from where it turns forward (or right, when forward points straight up
// or down).
float yaw_of(const glm::quat& rotation);

inline glm::quat yaw_rotation(float yaw) {
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0));
}

// The Box2D frame of a world pose: its ground position and yaw.
inline b2Transform box2d_frame(const glm::vec3& position, const glm::quat& rotation) {
    return b2Transform(to_box2d(position), b2Rot(angle_from_yaw(yaw_of(rotation))));
}

}  // namespace engine::physics
