// A body moved by the simulation on the ground plane: dynamic (pushed by forces and contacts,
// with a mass and linear/angular drag) or kinematic (moved by its velocity or by scripts, never
// by contacts). Colliders on its object and children are its shapes. Depends on the engine core
// and the physics world.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/physics/pose_sync.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("is_kinematic", kinematic_);
        v.field("use_gravity", use_gravity_);
        v.field("mass", mass_);
        v.field("drag", drag_);
        v.field("angular_drag", angular_drag_);
        v.check("mass", [this] { return mass_problem(mass_); });
        v.check("drag", [this] { return drag_problem(drag_); });
        v.check("angular_drag", [this] { return drag_problem(angular_drag_); });
    }

    bool is_kinematic() const { return kinematic_; }
    // Switches kind now; a body made kinematic stops dead.
    void set_kinematic(bool kinematic);
    // Kept and reported only: the ground plane has nothing to fall to.
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use) { use_gravity_ = use; }
    // Kilograms, whatever the size of the shapes. Throws std::invalid_argument unless above 0.
    float mass() const { return mass_; }
    void set_mass(float mass);
    // Linear damping; throws std::invalid_argument when negative.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    // World velocity on the ground plane (y is always 0 and ignored when set).
    glm::vec3 velocity() const;
    void set_velocity(const glm::vec3& velocity);
    // Yaw rate in radians per second (positive turns forward toward +x).
    float angular_velocity() const;
    void set_angular_velocity(float yaw_rate);
    // World force (newtons) over the next fixed step, and an instant impulse (newton-seconds).
    // Dynamic bodies in the world only.
    void add_force(const glm::vec3& force);
    void add_impulse(const glm::vec3& impulse);
    // Moves the body to a world position over the next fixed step: a kinematic body sweeps
    // there (pushing what is in the way) unless it is too far for one step; a dynamic one, or
    // one too far, is placed there.
    void move_position(const glm::vec3& world_position);

    // The Box2D body while it is in the world, else nullptr.
    b2Body* box2d_body() const { return body_; }

    void on_enable() final;
    void on_disable() final;

    static std::string mass_problem(float mass);
    static std::string drag_problem(float drag);

private:
    friend class PhysicsWorld;

    // Makes the Box2D mass match `mass` while keeping the shapes' centre and spread.
    void apply_mass();

    bool kinematic_ = false;
    bool use_gravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;

    // Held while out of the world and given to the body when it is made.
    glm::vec3 velocity_{0.0f};
    float yaw_rate_ = 0.0f;

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint32_t slot_ = 0;
    std::vector<Collider*> colliders_;
    physics::PoseSync pose_;
    // The Box2D pose last pushed or read back; a step that changed it is written to the object.
    float synced_x_ = 0, synced_y_ = 0, synced_angle_ = 0;
    std::optional<glm::vec3> move_target_;
    // The velocity a kinematic move_position replaced for one step.
    std::optional<glm::vec3> velocity_before_move_;
    // A kinematic body's script move swept over one step by velocity: its own velocities to
    // give back after the step, and whether it had none (then the object keeps the scripted
    // pose as it stands, rather than Box2D's rounding of it).
    struct ScriptSweep {
        glm::vec3 velocity;
        float angular;
        bool still;
    };
    std::optional<ScriptSweep> script_sweep_;
    // The Box2D angle of the rotation last pushed, kept as most moves do not turn.
    glm::quat angle_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;
};

}  // namespace engine
