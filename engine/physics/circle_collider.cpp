/*
 * Supplies a circle from a centre and a radius, and asks for a rebuild when the radius is set.
 */
#include "engine/physics/circle_collider.h"

#include <cmath>

#include "engine/physics/shape_builder.h"

namespace engine {

void CircleCollider::set_radius(float radius) {
    radius_ = radius;
    reshape();
}

std::string CircleCollider::shape_problem() const {
    // The negated test also catches NaN.
    if (!(radius_ > 0) || !std::isfinite(radius_))
        return "a radius above 0, not " + std::to_string(radius_);
    return {};
}

void CircleCollider::build_shape(physics::ShapeBuilder& builder) const {
    builder.circle(center(), radius_);
}

}  // namespace engine
