// Test helpers for the physics module: run an exact number of fixed steps, place an object and
// step, and reach the harness world's physics. Depends on the harness and the physics world.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/physics/physics_world.h"
#include "engine/testing/harness.h"

namespace engine::testing {

PhysicsWorld& physics_of(Harness& harness);

// Ticks frames until `steps` more fixed steps have run (frames are shortened to at most one
// step each, so none is overshot). Throws std::logic_error while the time scale is 0.
void step_physics(Harness& harness, int steps);

// Sets the object's world position, then runs `physics_steps` fixed steps.
void move_to(Harness& harness, std::string_view path, glm::vec3 world_position,
             int physics_steps = 1);

}  // namespace engine::testing
