// The physics module: a Box2D world on the ground plane for each World, stepped in the World's
// fixed steps, with rigid bodies, colliders, triggers, contacts and layers. Depends on the
// engine core (objects, components, World) and Box2D.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider_records.h"
#include "engine/physics/layer_matrix.h"
#include "engine/world.h"

class b2World;
struct b2Vec2;

namespace engine {

class Collider;
class RigidBody;

namespace physics {
class ContactBook;
class ContactDelivery;
class ContactListener;
class TriggerPass;
struct ContactEvent;
}  // namespace physics

// Each fixed step: script moves of transforms are pushed to the simulation, Box2D advances, the
// bodies that moved are written back to their objects, the trigger pass finds overlaps, and
// the collected contact events go to components. Objects without a RigidBody above them are
// static colliders, each standing on a static body of its own. The simulation's state for each
// collider is in records owned here; a collider holds only a handle to its record.
class PhysicsWorld : public PhysicsSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of a World; throws std::logic_error when it has none.
    static PhysicsWorld& of(World& world);

    void step(double dt) override;
    void forget(Object& object) override;

    // Whether objects of the two layers touch and trigger each other (all pairs do at first).
    void set_layers_collide(int a, int b, bool collide);
    bool layers_collide(int a, int b) const { return layers_.collide(a, b); }

    // Finds trigger overlaps and delivers enter/stay/exit with any other collected events;
    // step() runs it after each simulation step.
    void update_triggers();

    std::uint64_t step_count() const { return steps_; }
    std::size_t body_count() const { return bodies_.size(); }
    std::size_t static_collider_count() const { return statics_.size(); }
    b2World& box2d_world() { return *box2d_; }

    // Kept in step with the components' lifecycle by RigidBody and Collider.
    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void add_collider(Collider& collider);
    // Its overlaps and contacts end at once, with exit callbacks.
    void remove_collider(Collider& collider);
    // Rebuilds the collider's fixture (its shape fields changed); its pairs carry on.
    void reshape(Collider& collider);
    // The simulation's record of a collider, or nullptr for a stale or unset handle.
    const physics::ColliderRecord* record(physics::ColliderHandle handle) const {
        return records_.find(handle);
    }

private:
    // Gives a registered collider a fixture: on its attached body when that is in the world,
    // else on a static body of its own. Colliders about to leave get none.
    void place(Collider& c);
    void unplace(Collider& c);
    void push_script_moves(float dt);
    // Has a kinematic body swept to a script's pose over the step, by velocity, so its broad-
    // phase entry is kept while it stays in its fat bounds; false when it must be placed.
    bool sweep_script_move(RigidBody& rb, const b2Vec2& position, float angle, float dt);
    void pull_body_poses();
    physics::ColliderRecord& record_of(const Collider& c);

    World& world_;
    physics::LayerMatrix layers_;
    physics::ColliderRecords records_;
    std::unique_ptr<physics::ContactBook> book_;
    std::unique_ptr<physics::ContactDelivery> delivery_;
    std::unique_ptr<physics::ContactListener> listener_;
    // Declared after the listener it calls, so it goes first.
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<physics::TriggerPass> triggers_;
    std::vector<RigidBody*> bodies_;
    // Records of the static colliders.
    std::vector<std::uint32_t> statics_;
    std::vector<Collider*> rebuilds_;
    std::vector<physics::ContactEvent> events_;
    std::uint64_t steps_ = 0;
    std::uint64_t trigger_stamp_ = 0;
    std::uint32_t next_collider_id_ = 1;
    int sensor_count_ = 0;
};

}  // namespace engine
