// Builds a collider's Box2D shape in the frame of the body that carries it: points in the
// collider object's local space go through the object's world transform onto the ground plane
// and into the body's frame. Depends on Box2D's shapes and the engine's objects.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace engine {
class Object;
}

namespace engine::physics {

class ShapeBuilder {
public:
    ShapeBuilder(const Object& object, const b2Transform& body_frame)
        : object_(object), frame_(body_frame) {}

    // A convex polygon through these local points, in order.
    void polygon(std::span<const glm::vec3> local_points);
    void circle(const glm::vec3& local_center, float radius);

    // The shape, or nullptr when none was made (see problem()).
    const b2Shape* shape() const { return shape_; }
    // Why no shape was made: the object's scale flattened it.
    const std::string& problem() const { return problem_; }

private:
    b2Vec2 to_body(const glm::vec3& local) const;

    const Object& object_;
    b2Transform frame_;
    b2PolygonShape polygon_;
    b2CircleShape circle_;
    const b2Shape* shape_ = nullptr;
    std::string problem_;
};

}  // namespace engine::physics
