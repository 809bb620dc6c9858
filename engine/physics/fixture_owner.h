// The collider record a Box2D fixture was made for: every fixture of the physics world carries
// its record's index in its user data. Depends on Box2D's fixtures.
#pragma once

#include <box2d/b2_fixture.h>

#include <cstdint>

namespace engine::physics {

inline std::uint32_t record_of(const b2Fixture& fixture) {
    // Box2D has no const access to user data; nothing is written.
    return static_cast<std::uint32_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

}  // namespace engine::physics
