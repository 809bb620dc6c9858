// A contact change collected during a fixed step (or as a collider leaves the world), to be
// delivered to components once the simulation is done with it. Depends on the reference type
// and Box2D's math.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

#include "engine/physics/collider_records.h"
#include "engine/ref.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics {

enum class ContactKind : std::uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionExit,
};

inline bool is_exit(ContactKind kind) {
    return kind == ContactKind::TriggerExit || kind == ContactKind::CollisionExit;
}

struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    // The records the event was made for; enter and stay are dropped once one has ended.
    ColliderHandle a, b;
    // Exits only: the two colliders, heard from even when they have left the world by then.
    Ref<Collider> exit_a, exit_b;
    // Collisions: where the two first touched, and each body's velocity there (Box2D frame).
    b2Vec2 point{0, 0};
    b2Vec2 velocity_a{0, 0}, velocity_b{0, 0};
    // Set when `a` is leaving the world: the body it was a shape of until now.
    bool a_removed = false;
    Ref<RigidBody> a_former_body;
};

}  // namespace engine::physics
