// The trigger pass after each step: finds the overlapping pairs of fixtures that hold a trigger
// and a shape of a body, over Box2D's broad phase and exact shape tests, and records them in
// the contact book. Each shape of a body keeps the candidates its broad-phase bounds met and
// gathers them again only when the broad phase changed near it, so a quiet world costs a walk
// over its bodies rather than a tree query each. Depends on Box2D's broad phase and the contact
// book.
#pragma once

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

#include "engine/physics/contact_event.h"

class b2Body;

namespace engine {
class RigidBody;
}

namespace engine::physics {

class ContactBook;
class LayerMatrix;

class TriggerPass {
public:
    TriggerPass(const b2BroadPhase& broad_phase, const LayerMatrix& layers, ContactBook& book)
        : broad_phase_(broad_phase), layers_(layers), book_(book) {}
    TriggerPass(const TriggerPass&) = delete;
    TriggerPass& operator=(const TriggerPass&) = delete;

    // Changes to the broad phase made outside a Box2D step, told as they happen.
    void fixture_added(Collider& c);
    // Before the fixture or its body goes.
    void fixture_removing(Collider& c);
    // After a static body was placed anew; `before` is its proxy's bounds until then.
    void fixture_moved(Collider& c, const b2AABB& before);
    const b2AABB& bounds(const Collider& c) const;

    // Records this pass's overlaps (stamped) in the book; new ones add enter events to `out`
    // and known ones stay events.
    void run(const std::vector<RigidBody*>& bodies, std::uint64_t stamp,
             std::vector<ContactEvent>& out);
    // A pass skipped (no triggers anywhere): the broad phase went unwatched, so every cache
    // is gathered afresh next time.
    void skip() {
        watched_ = false;
        changed_.clear();
    }

    // Called by the broad phase during queries.
    bool QueryCallback(int32 proxy_id);

private:
    enum class Mode { FindSelf, Invalidate, Gather };

    void gather(Collider& origin);
    void evaluate(Collider& origin, std::uint64_t stamp, std::vector<ContactEvent>& out);

    const b2BroadPhase& broad_phase_;
    const LayerMatrix& layers_;
    ContactBook& book_;
    // Bounds where the broad phase changed since the last pass.
    std::vector<b2AABB> changed_;
    bool watched_ = true;

    Mode mode_ = Mode::Gather;
    Collider* origin_ = nullptr;
};

}  // namespace engine::physics
