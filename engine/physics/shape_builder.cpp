/*
 * Maps a collider's local points onto the ground plane and into the body's frame, then makes a
 * Box2D polygon or circle of them. A successful call points shape_ at a member, so the shape lasts
 * only as long as the builder; a failed one leaves shape_ alone and fills problem_.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/object.h"
#include "engine/physics/convex_polygon.h"
#include "engine/physics/ground_plane.h"

namespace engine::physics {

b2Vec2 ShapeBuilder::to_body(const glm::vec3& local) const {
    return b2MulT(frame_, to_box2d(object_.transform().transform_point(local)));
}

void ShapeBuilder::polygon(std::span<const glm::vec3> local_points) {
    b2Vec2 mapped[kMaxPolygonPoints];
    glm::vec2 check[kMaxPolygonPoints];
    const std::size_t n = std::min<std::size_t>(local_points.size(), kMaxPolygonPoints);
    for (std::size_t i = 0; i < n; ++i) {
        mapped[i] = to_body(local_points[i]);
        check[i] = {mapped[i].x, mapped[i].y};
    }
    // The points were checked as written; a zero scale can still flatten them.
    if (std::string p = convex_polygon_problem(std::span(check, n)); !p.empty()) {
        problem_ = "the object's scale leaves no usable polygon (" + p + ")";
        return;
    }
    polygon_.Set(mapped, static_cast<int32>(n));
    shape_ = &polygon_;
}

void ShapeBuilder::circle(const glm::vec3& local_center, float radius) {
    const b2Vec2 c = to_body(local_center);
    // The largest stretch the transform gives a radius on the ground plane.
    const float r = std::max((to_body(local_center + glm::vec3(radius, 0, 0)) - c).Length(),
                             (to_body(local_center + glm::vec3(0, 0, radius)) - c).Length());
    // Written as a negation so that a NaN r fails as well.
    if (!(r > b2_linearSlop)) {
        problem_ = "the object's scale leaves the circle no radius";
        return;
    }
    circle_.m_p = c;
    circle_.m_radius = r;
    shape_ = &circle_;
}

}  // namespace engine::physics
