/*
 * Builds a four-cornered ground-plane shape from the x and z of the size, and asks for a rebuild
 * when the size is set.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/physics/shape_builder.h"

namespace engine {

void BoxCollider::set_size(const glm::vec3& size) {
    size_ = size;
    reshape();
}

std::string BoxCollider::shape_problem() const {
    // Written as !(x > 0) so that NaN fails too.
    if (!(size_.x > 0) || !(size_.z > 0) || !std::isfinite(size_.x) || !std::isfinite(size_.z))
        return "a size above 0 along x and z, not [" + std::to_string(size_.x) + ", " +
               std::to_string(size_.y) + ", " + std::to_string(size_.z) + "]";
    return {};
}

void BoxCollider::build_shape(physics::ShapeBuilder& builder) const {
    const float hx = size_.x / 2, hz = size_.z / 2;
    const glm::vec3 c = center();
    // A size of 2 by 4 puts the corners 1 along x and 2 along z either side of the centre.
    const glm::vec3 corners[4] = {c + glm::vec3(-hx, 0, -hz), c + glm::vec3(hx, 0, -hz),
                                  c + glm::vec3(hx, 0, hz), c + glm::vec3(-hx, 0, hz)};
    builder.polygon(corners);
}

}  // namespace engine
