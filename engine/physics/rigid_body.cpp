/*
 * Holds a body's settings and passes them on to its Box2D body while it has one. The mass, drag
 * and velocity setters store the value first, so one set without a body is kept, and velocity
 * reads prefer the body's own value, as the simulation changes it. Enabling and disabling add the
 * component to the physics world and remove it.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/ground_plane.h"
#include "engine/physics/physics_world.h"

namespace engine {

std::string RigidBody::mass_problem(float mass) {
    // NaN fails the first test and infinity the second; an empty string means the mass is usable.
    if (mass > 0 && std::isfinite(mass)) return {};
    return "a mass above 0 kg, not " + std::to_string(mass);
}

std::string RigidBody::drag_problem(float drag) {
    if (drag >= 0 && std::isfinite(drag)) return {};
    return "a drag of 0 or more, not " + std::to_string(drag);
}

void RigidBody::on_enable() {
    PhysicsWorld::of(world()).add_body(*this);
}

void RigidBody::on_disable() {
    if (physics_) physics_->remove_body(*this);
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) {
        velocity_ = glm::vec3(0.0f);
        yaw_rate_ = 0;
        move_target_.reset();
        velocity_before_move_.reset();
    }
    // Dropped on a switch either way, as the sweep holds velocities to give back after the step,
    // which would overwrite the new state.
    script_sweep_.reset();
    if (!body_) return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    if (kinematic) {
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    // SetType makes Box2D work out the mass from the fixtures again, so a body turned dynamic
    // needs mass_ put back; for a kinematic one this returns at once.
    apply_mass();
}

void RigidBody::set_mass(float mass) {
    if (std::string p = mass_problem(mass); !p.empty())
        throw std::invalid_argument("RigidBody.set_mass: expected " + p);
    mass_ = mass;
    apply_mass();
}

void RigidBody::set_drag(float drag) {
    if (std::string p = drag_problem(drag); !p.empty())
        throw std::invalid_argument("RigidBody.set_drag: expected " + p);
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void RigidBody::set_angular_drag(float drag) {
    if (std::string p = drag_problem(drag); !p.empty())
        throw std::invalid_argument("RigidBody.set_angular_drag: expected " + p);
    angular_drag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

glm::vec3 RigidBody::velocity() const {
    if (!body_) return velocity_;
    return physics::from_box2d(body_->GetLinearVelocity());
}

void RigidBody::set_velocity(const glm::vec3& velocity) {
    velocity_ = glm::vec3(velocity.x, 0, velocity.z);
    if (body_) body_->SetLinearVelocity(physics::to_box2d(velocity));
}

float RigidBody::angular_velocity() const {
    if (!body_) return yaw_rate_;
    return physics::yaw_from_angle(body_->GetAngularVelocity());
}

void RigidBody::set_angular_velocity(float yaw_rate) {
    yaw_rate_ = yaw_rate;
    if (body_) body_->SetAngularVelocity(physics::angle_from_yaw(yaw_rate));
}

void RigidBody::add_force(const glm::vec3& force) {
    // The flag wakes a sleeping body, which would otherwise ignore the force.
    if (body_) body_->ApplyForceToCenter(physics::to_box2d(force), true);
}

void RigidBody::add_impulse(const glm::vec3& impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(physics::to_box2d(impulse), true);
}

void RigidBody::move_position(const glm::vec3& world_position) {
    // The target waits for the next step; with no body there is none to carry it out, so the
    // transform is written at once.
    if (body_)
        move_target_ = world_position;
    else
        transform().set_position(world_position);
}

void RigidBody::apply_mass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Solid fixtures have density 1, so this gives the shapes' centre and spread per kilogram.
    body_->ResetMassData();
    b2MassData natural;
    body_->GetMassData(&natural);
    b2MassData data;
    data.mass = mass_;
    if (natural.mass > 0) {
        data.center = natural.center;
        // Spread scales with mass: shapes of natural mass 4 under a mass_ of 2 get half their
        // natural I.
        data.I = natural.I * (mass_ / natural.mass);
    } else {
        // No solid shape: a unit disc's spread keeps it turnable.
        data.center.SetZero();
        data.I = 0.5f * mass_;
    }
    body_->SetMassData(&data);
}

}  // namespace engine
