// Delivers collected contact events to components: each side's hooks run on every live
// component of the collider's object and, when the collider is a shape on a child of a body, of
// the body's object too (types without contact hooks are skipped). Each call is guarded, so one
// failing handler does not stop the rest. Depends on the World, the collider records and the
// contact events.
#pragma once

#include <vector>

#include "engine/physics/collider_records.h"
#include "engine/physics/contact_event.h"

namespace engine {
class World;
}

namespace engine::physics {

// One trigger stay, from the fixed step to a component's hook (one frame, in order):
//
//   file             function                    does
//   world.cpp        World::run_physics_steps    each due fixed step calls PhysicsWorld::step
//   physics_world    PhysicsWorld::step          script moves pushed, Box2D steps, poses pulled
//   physics_world    update_triggers             stamps the pass, runs the trigger pass
//   trigger_pass     TriggerPass::run            origins whose bounds changed gather candidates
//   trigger_pass     TriggerPass::evaluate       shape test (kept while neither side moved)
//   contact_book     ContactBook::see_overlap    known pair: stay event (record handles) queued
//   contact_book     end_unseen_overlaps         pairs not seen this pass: exit events
//   contact_delivery ContactDelivery::deliver    per event: both records still current?
//   contact_delivery tell_side / tell            the collider's object, then its body's object
//   contact_delivery call                        World::guarded runs Component::on_trigger_stay
//                                                on each live component whose type has trigger
//                                                hooks; exits queued meanwhile go out after it
class ContactDelivery {
public:
    ContactDelivery(World& world, const ColliderRecords& records)
        : world_(world), records_(records) {}
    ContactDelivery(const ContactDelivery&) = delete;
    ContactDelivery& operator=(const ContactDelivery&) = delete;

    // Delivers the events in order and leaves `events` empty, its storage kept.
    void deliver(std::vector<ContactEvent>& events);
    // Where the exits of a collider leaving the world are put. Left inside a handler, they go
    // out as soon as that handler returns, before the rest of the delivery; otherwise
    // deliver_queued() sends them at once.
    std::vector<ContactEvent>& queue() { return queued_; }
    void deliver_queued();

private:
    void deliver_one(const ContactEvent& e);
    // Runs after each handler: what it queued goes out now (not from inside a handler that is
    // itself delivering queued events; the loop already under way takes those too).
    void drain();

    World& world_;
    const ColliderRecords& records_;
    std::vector<ContactEvent> batch_;
    std::vector<ContactEvent> queued_;
    bool delivering_ = false;
    bool draining_ = false;
};

}  // namespace engine::physics
