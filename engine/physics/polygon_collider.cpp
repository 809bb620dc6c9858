/*
 * Stores a polygon collider's points and hands them, offset by the centre, to the shape builder as
 * x–z points at the centre's height.
 */
#include "engine/physics/polygon_collider.h"

#include "engine/physics/convex_polygon.h"
#include "engine/physics/shape_builder.h"

namespace engine {

void PolygonCollider::set_points(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    reshape();
}

std::string PolygonCollider::shape_problem() const {
    return physics::convex_polygon_problem(points_);
}

void PolygonCollider::build_shape(physics::ShapeBuilder& builder) const {
    // The buffer is fixed, so a list over kMaxPolygonPoints must be turned away before this runs.
    glm::vec3 local[physics::kMaxPolygonPoints];
    const glm::vec3 c = center();
    for (std::size_t i = 0; i < points_.size(); ++i)
        local[i] = c + glm::vec3(points_[i].x, 0, points_[i].y);
    builder.polygon(std::span(local, points_.size()));
}

}  // namespace engine
