/*
 * Advances the harness until physics has run a given number of fixed steps, watching the physics
 * world's own step counter instead of counting frames. The harness delta is shortened for the run
 * where needed and put back afterwards, so later ticks keep the pace the test chose.
 */
#include "engine/testing/physics_driver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::testing {

PhysicsWorld& physics_of(Harness& harness) {
    return PhysicsWorld::of(harness.world());
}

void step_physics(Harness& harness, int steps) {
    const float scale = harness.time().time_scale();
    if (scale <= 0) throw std::logic_error("no fixed steps run while the time scale is 0");
    PhysicsWorld& physics = physics_of(harness);
    const std::uint64_t target =
        physics.step_count() + static_cast<std::uint64_t>(std::max(steps, 0));
    const double delta = harness.delta();
    // A frame of at most one fixed step of scaled time cannot run two.
    const double frame = std::min(delta, Time::kFixedDelta / scale);
    harness.set_delta(frame);
    // Bounds the loop in case steps stop coming, as when the game sets the time scale to 0 midway.
    // At scale 1 and 1/60 s frames, 0.02 s takes 1.2 frames, rounded up to 2 and plus 1 is 3; ten
    // steps then allow 46 frames.
    const double frames_per_step = std::ceil(Time::kFixedDelta / (frame * scale)) + 1;
    const double frame_limit = frames_per_step * std::max(steps, 0) + 16;
    double frames = 0;
    while (physics.step_count() < target) {
        if (++frames > frame_limit) {
            harness.set_delta(delta);
            throw std::logic_error("fixed steps stopped coming");
        }
        harness.tick();
    }
    harness.set_delta(delta);
}

void move_to(Harness& harness, std::string_view path, glm::vec3 world_position, int physics_steps) {
    harness.object(path).transform().set_position(world_position);
    step_physics(harness, physics_steps);
}

}  // namespace engine::testing
