#include "engine/physics/contact_delivery.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"

namespace engine::physics {

namespace {

const char* hook_name(ContactKind kind) {
    switch (kind) {
        case ContactKind::TriggerEnter:
            return "on_trigger_enter";
        case ContactKind::TriggerStay:
            return "on_trigger_stay";
        case ContactKind::TriggerExit:
            return "on_trigger_exit";
        case ContactKind::CollisionEnter:
            return "on_collision_enter";
        case ContactKind::CollisionExit:
            return "on_collision_exit";
    }
    return "";
}

// One side of an event: the collider hearing it, the body object that hears with it, and what
// it hears about.
struct Side {
    Collider& self;
    Object* body_object;
    Collider& other;
    RigidBody* other_body;
    b2Vec2 own_velocity;
    b2Vec2 other_velocity;
};

template <class After>
void call(World& world, Component& c, ContactKind kind, const Side& side, const Collision& made,
          After& after) {
    world.guarded(c, hook_name(kind), [&] {
        switch (kind) {
            case ContactKind::TriggerEnter:
                c.on_trigger_enter(side.other);
                break;
            case ContactKind::TriggerStay:
                c.on_trigger_stay(side.other);
                break;
            case ContactKind::TriggerExit:
                c.on_trigger_exit(side.other);
                break;
            case ContactKind::CollisionEnter: {
                Collision copy = made;
                c.on_collision_enter(copy);
                break;
            }
            case ContactKind::CollisionExit: {
                Collision copy = made;
                c.on_collision_exit(copy);
                break;
            }
        }
    });
    after();
}

bool hears(const Component& c, ContactKind kind) {
    const bool trigger = kind == ContactKind::TriggerEnter || kind == ContactKind::TriggerStay ||
                         kind == ContactKind::TriggerExit;
    return trigger ? c.type().has_trigger_hooks : c.type().has_collision_hooks;
}

template <class After>
void tell(World& world, Object* o, ContactKind kind, const Side& side, const Collision& made,
          After& after) {
    // Objects going away or switched off hear nothing, whatever their components' state.
    if (!o || !o->active_in_hierarchy() || o->is_destroying()) return;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (c.is_active_and_enabled() && hears(c, kind)) call(world, c, kind, side, made, after);
    }
}

template <class After>
void tell_side(World& world, ContactKind kind, const Side& side, const b2Vec2& point,
               After& after) {
    Collision made;
    if (kind == ContactKind::CollisionEnter || kind == ContactKind::CollisionExit) {
        made.collider = &side.other;
        made.object = &side.other.object();
        made.rigid_body = side.other_body;
        made.relative_velocity = from_box2d(side.other_velocity - side.own_velocity);
        const float y =
            0.5f * (side.self.transform().position().y + side.other.transform().position().y);
        made.point = from_box2d(point, y);
    }
    Object* own = &side.self.object();
    tell(world, own, kind, side, made, after);
    if (side.body_object != own) tell(world, side.body_object, kind, side, made, after);
}

Object* body_object(const RigidBody* body) {
    return body ? &body->object() : nullptr;
}

}  // namespace

void ContactDelivery::deliver(std::vector<ContactEvent>& events) {
    if (events.empty()) return;
    if (delivering_) {
        // Asked from inside a handler: after it, with the other queued events.
        for (ContactEvent& e : events) queued_.push_back(std::move(e));
        events.clear();
        return;
    }
    // Moved aside, so nothing a handler does can touch the list being walked.
    batch_.swap(events);
    delivering_ = true;
    for (const ContactEvent& e : batch_) deliver_one(e);
    delivering_ = false;
    batch_.clear();
    if (events.empty()) events.swap(batch_);  // keeps the capacity for the next step
}

void ContactDelivery::deliver_queued() {
    if (delivering_) return;
    delivering_ = true;
    drain();
    delivering_ = false;
}

void ContactDelivery::drain() {
    if (draining_ || queued_.empty()) return;
    draining_ = true;
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        const ContactEvent e = std::move(queued_[i]);
        deliver_one(e);
    }
    queued_.clear();
    draining_ = false;
}

void ContactDelivery::deliver_one(const ContactEvent& e) {
    // Exits go out while both colliders live; enter and stay only while both are still in the
    // records the event was made for (an earlier handler may have ended the pair, and its exit
    // has gone out already).
    auto current = [&] {
        if (is_exit(e.kind)) return e.exit_a.get() && e.exit_b.get();
        return records_.find(e.a) && records_.find(e.b);
    };
    auto collider = [&](const Ref<Collider>& exit, ColliderHandle h) -> Collider& {
        return is_exit(e.kind) ? *exit.get() : *records_[h.index].collider;
    };
    // Read from the records directly: the collider's own lookup goes through its world.
    auto host = [&](const Collider& c) -> RigidBody* {
        const ColliderRecord* r = records_.find(c.handle());
        return r ? r->host : nullptr;
    };
    auto after = [this] { drain(); };
    if (!current()) return;
    Collider& a = collider(e.exit_a, e.a);
    Collider& b = collider(e.exit_b, e.b);
    RigidBody* a_body = e.a_removed ? e.a_former_body.get() : host(a);
    tell_side(world_, e.kind, {a, body_object(a_body), b, host(b), e.velocity_a, e.velocity_b},
              e.point, after);
    if (!current()) return;
    if (!e.a_removed) a_body = host(a);
    tell_side(world_, e.kind, {b, body_object(host(b)), a, a_body, e.velocity_b, e.velocity_a},
              e.point, after);
}

}  // namespace engine::physics
