/*
 * Moves its object toward up to three targets each frame, easing in and turning to face them;
 * other components steer it by setting or clearing the targets.
 */
#include "game/routes/passangerMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/world.h"
#include "game/state/game_helpers.h"

void passangerMovement::on_enable() {
    instance = this;
    game::set_all_shown(bag, false);
}

void passangerMovement::on_frame() {
    // Unscaled time keeps the walk going when game time is slowed or stopped.
    const auto dt = static_cast<float>(world().time().unscaled_delta());
    if (const engine::Object* t = target.get())
        approach(*t, std::clamp(dt * movementSpeed, 0.0f, 1.0f));
    if (const engine::Object* t = target1.get()) approach(*t, std::clamp(dt * 0.55f, 0.0f, 1.0f));
    if (const engine::Object* t = target2.get()) approach(*t, std::clamp(dt * 0.45f, 0.0f, 1.0f));
}

void passangerMovement::approach(const engine::Object& spot, float fraction) {
    engine::Transform& self = transform();
    const glm::vec3 from = self.position();
    const glm::vec3 to = spot.transform().position();
    const glm::vec3 flat(to.x - from.x, 0, to.z - from.z);
    // Facing turns about the vertical only; a spot straight above leaves the heading as it is.
    if (glm::length(flat) > 1e-5f)
        self.set_rotation(glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0)));
    // Covers a share of the remaining gap: at 0.02 s and rate 0.55 that is 0.011, or 0.11 of 10
    // units, so steps shrink near the spot. The clamp to 1 prevents overshooting.
    self.set_position(from + (to - from) * fraction);
}
