/*
 * Ties a collider's enabled state to its membership in the physics world: enabling adds it,
 * disabling removes it, and edits made in between go to that world through physics_. Questions
 * about the simulation are answered from the world's record, found by handle.
 */
#include "engine/physics/collider.h"

#include "engine/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

RigidBody* Collider::attached_body() const {
    return object().get_component_in_parent<RigidBody>();
}

RigidBody* Collider::host_body() const {
    const physics::ColliderRecord* r = physics_ ? physics_->record(handle_) : nullptr;
    return r ? r->host : nullptr;
}

std::uint32_t Collider::registration() const {
    const physics::ColliderRecord* r = physics_ ? physics_->record(handle_) : nullptr;
    return r ? r->registration : 0;
}

void Collider::on_enable() {
    PhysicsWorld::of(world()).add_collider(*this);
}

void Collider::on_disable() {
    if (physics_) physics_->remove_collider(*this);
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (!physics_) return;
    // Kept in a local, as physics_ is set only while the world knows the collider and the removal
    // ends that.
    PhysicsWorld& physics = *physics_;
    physics.remove_collider(*this);
    // An exit handler may have switched it off meanwhile.
    if (is_active_and_enabled()) physics.add_collider(*this);
}

void Collider::set_center(const glm::vec3& center) {
    center_ = center;
    reshape();
}

void Collider::reshape() {
    if (physics_) physics_->reshape(*this);
}

}  // namespace engine
