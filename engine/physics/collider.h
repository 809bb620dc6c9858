// Collision shapes on the ground plane. Collider is the base of the box, circle and polygon
// shapes: a trigger flag, a centre offset in the object's local space and the body it belongs
// to. Depends on the engine core and the physics world (which builds the Box2D fixtures).
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/content_limits.h"
#include "engine/physics/collider_records.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace physics {
class ShapeBuilder;
}  // namespace physics

// A collider on an object without a RigidBody above it is a static collider; one below a
// RigidBody (on its object or a child of it) is a shape of that body. The shape takes the
// object's transform, scale included, when it is built: on enable, when a shape field changes,
// and when a shape's object moves under its body.
class Collider : public Component {
public:
    bool is_trigger() const { return trigger_; }
    // Its overlaps and contacts end (with exit callbacks) and are found afresh as the new kind.
    void set_trigger(bool trigger);
    const glm::vec3& center() const { return center_; }
    void set_center(const glm::vec3& center);

    // The RigidBody on this object or its nearest parent, or nullptr.
    RigidBody* attached_body() const;
    // The body whose simulation carries this collider now: the attached body while it is in the
    // world, else nullptr (the collider then stands as a static one).
    RigidBody* host_body() const;
    // Which enabling of this collider the physics world knows it by; 0 while it is not in it.
    std::uint32_t registration() const;
    // Its record in the physics world; unset while it is not in one.
    physics::ColliderHandle handle() const { return handle_; }
    // Why the shape cannot be built, or "" when it can.
    virtual std::string shape_problem() const = 0;

    void on_enable() final;
    void on_disable() final;

protected:
    template <class V>
    void describe_collider(V& v) {
        v.field("is_trigger", trigger_);
        v.field("center", center_);
        v.check("center", [this] { return extent_problem({center_.x, center_.y, center_.z}); });
    }
    // Adds the shape, given in the object's local space (centre included), to the builder.
    virtual void build_shape(physics::ShapeBuilder& builder) const = 0;
    // The shape's fields changed: rebuild it if it is in the world.
    void reshape();

private:
    friend class PhysicsWorld;

    bool trigger_ = false;
    glm::vec3 center_{0.0f};

    // Set while the physics world knows the collider (enabled); the simulation's state for it
    // is in the world's record.
    PhysicsWorld* physics_ = nullptr;
    physics::ColliderHandle handle_;
};

}  // namespace engine
