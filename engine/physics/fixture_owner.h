// The collider a Box2D fixture was made for: every fixture of the physics world carries its
// collider in its user data. Depends on Box2D's fixtures.
#pragma once

#include <box2d/b2_fixture.h>

namespace engine {
class Collider;
}

namespace engine::physics {

inline Collider& collider_of(const b2Fixture& fixture) {
    // Box2D has no const access to user data; nothing is written.
    return *reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

}  // namespace engine::physics
