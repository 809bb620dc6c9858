/*
 * Keeps one pair per two colliders and kind, trigger or solid, in reused slots linked into both
 * colliders' lists, and turns what the physics step finds into enter, stay and exit events.
 * Trigger overlaps are stamped by see_overlap, which emits enters and stays at once;
 * end_unseen_overlaps then exits the pairs the pass did not stamp. Solid touches only update their
 * pair and mark it dirty, until flush_touches compares touching with reported and emits the
 * difference. drop ends whatever a leaving collider is still in.
 */
#include "engine/physics/contact_book.h"

#include <utility>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/type_registry.h"

namespace engine::physics {

std::uint32_t ContactBook::find(std::uint32_t a, std::uint32_t b, bool trigger) const {
    // A collider is in few pairs at once; a walk along its own list beats any shared index.
    for (std::uint32_t index = records_[a].first_pair; index != kNone;) {
        const Pair& p = pairs_[index];
        if (p.trigger == trigger && (p.a == b || p.b == b)) return index;
        index = p.next[p.side_of(a)];
    }
    return kNone;
}

// Puts the pair at the head of one collider's list: side 0 is a's, side 1 is b's. The old head may
// hold that collider on its other side, so side_of picks which of its links to set.
void ContactBook::link(std::uint32_t index, int side) {
    Pair& p = pairs_[index];
    std::uint32_t& first = records_[side == 0 ? p.a : p.b].first_pair;
    p.prev[side] = kNone;
    p.next[side] = first;
    if (first != kNone) {
        Pair& head = pairs_[first];
        head.prev[head.side_of(side == 0 ? p.a : p.b)] = index;
    }
    first = index;
}

void ContactBook::unlink(std::uint32_t index, int side) {
    Pair& p = pairs_[index];
    const std::uint32_t c = side == 0 ? p.a : p.b;
    if (p.prev[side] != kNone) {
        Pair& before = pairs_[p.prev[side]];
        before.next[before.side_of(c)] = p.next[side];
    } else {
        records_[c].first_pair = p.next[side];
    }
    if (p.next[side] != kNone) {
        Pair& after = pairs_[p.next[side]];
        after.prev[after.side_of(c)] = p.prev[side];
    }
}

std::uint32_t ContactBook::make(std::uint32_t a, std::uint32_t b, bool trigger) {
    std::uint32_t index;
    if (free_ != kNone) {
        index = free_;
        // Free slots are chained through next[0], which release() leaves pointing at the slot
        // freed before.
        free_ = pairs_[index].next[0];
        --free_count_;
    } else {
        index = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[index];
    p = Pair{};
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    p.in_use = true;
    if (trigger) ++trigger_pairs_;
    link(index, 0);
    link(index, 1);
    return index;
}

// Unlinking reads a, b and the links, so it must come before the reset. The reset also clears
// dirty, so an index still waiting in dirty_ is passed over by the flush.
void ContactBook::release(std::uint32_t index) {
    unlink(index, 0);
    unlink(index, 1);
    Pair& p = pairs_[index];
    if (p.trigger) --trigger_pairs_;
    p = Pair{};
    p.next[0] = free_;
    free_ = index;
    ++free_count_;
}

void ContactBook::mark_dirty(std::uint32_t index) {
    Pair& p = pairs_[index];
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(index);
}

ContactEvent ContactBook::event(ContactKind kind, const Pair& p) const {
    ContactEvent e;
    e.kind = kind;
    e.a = records_.handle(p.a);
    e.b = records_.handle(p.b);
    // A handle goes stale once its record is released, so an exit carries the collider pointers as
    // well.
    if (is_exit(kind)) {
        e.exit_a = records_[p.a].collider;
        e.exit_b = records_[p.b].collider;
    }
    e.point = p.point;
    e.velocity_a = p.velocity_a;
    e.velocity_b = p.velocity_b;
    return e;
}

std::uint32_t ContactBook::see_overlap(std::uint32_t a, std::uint32_t b, std::uint64_t stamp,
                                       std::vector<ContactEvent>& out, std::uint32_t hint) {
    std::uint32_t index = hint;
    // The hint is only a guess: its slot may since have been released and given to another pair,
    // so it is checked in full, with the colliders either way round.
    if (index >= pairs_.size() || !pairs_[index].in_use || !pairs_[index].trigger ||
        !((pairs_[index].a == a && pairs_[index].b == b) ||
          (pairs_[index].a == b && pairs_[index].b == a)))
        index = find(a, b, true);
    if (index == kNone) {
        index = make(a, b, true);
        pairs_[index].seen = stamp;
        count_seen(stamp);
        out.push_back(event(ContactKind::TriggerEnter, pairs_[index]));
        return index;
    }
    Pair& p = pairs_[index];
    if (p.seen == stamp) return index;
    p.seen = stamp;
    count_seen(stamp);
    // Nobody on either side could hear it: most volumes' stays go nowhere, and at thousands of
    // pairs looking through both objects' components each pass costs more than the shape tests.
    if (!heard(p)) return index;
    out.push_back(event(ContactKind::TriggerStay, p));
    return index;
}

bool ContactBook::heard(Pair& p) {
    if (const std::uint64_t epoch = Object::component_set_epoch(); epoch != hearing_epoch_) {
        hearing_epoch_ = epoch;
        // Raising the stamp outdates every pair's kept answer at once, with no walk over the
        // pairs.
        ++hearing_stamp_;
    }
    if (p.heard_at != hearing_stamp_) {
        p.heard = heard(p.a) || heard(p.b);
        p.heard_at = hearing_stamp_;
    }
    return p.heard;
}

bool ContactBook::heard(std::uint32_t index) {
    ColliderRecord& r = records_[index];
    const std::uint64_t epoch = Object::component_set_epoch();
    if (r.hearing_epoch != epoch || r.hearing_host != r.host) {
        auto hooks_on = [](const Object& o) {
            for (const auto& c : o.components())
                if (c->type().has_trigger_hooks) return true;
            return false;
        };
        const Object& own = r.collider->object();
        r.heard =
            hooks_on(own) || (r.host && &r.host->object() != &own && hooks_on(r.host->object()));
        r.hearing_epoch = epoch;
        r.hearing_host = r.host;
    }
    return r.heard;
}

void ContactBook::count_seen(std::uint64_t stamp) {
    if (seen_stamp_ != stamp) {
        seen_stamp_ = stamp;
        seen_count_ = 0;
    }
    ++seen_count_;
}

// Call once the pass has seen all its overlaps, or those still to come would be ended. With 5
// trigger pairs and 5 seen under this stamp the walk is skipped; with 4 seen it runs. A count left
// from another stamp reads as 0.
void ContactBook::end_unseen_overlaps(std::uint64_t stamp, std::vector<ContactEvent>& out) {
    if ((seen_stamp_ == stamp ? seen_count_ : 0) == trigger_pairs_) return;
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        if (!p.in_use || !p.trigger || p.seen == stamp) continue;
        out.push_back(event(ContactKind::TriggerExit, p));
        release(i);
    }
}

void ContactBook::begin_touch(std::uint32_t a, std::uint32_t b, const b2Vec2& point,
                              const b2Vec2& velocity_a, const b2Vec2& velocity_b) {
    std::uint32_t index = find(a, b, false);
    if (index == kNone) index = make(a, b, false);
    Pair& p = pairs_[index];
    // Touches are counted: after two begins and one end the count is 1 and the pair still touches.
    // A reported pair that parts and touches again before the flush gets no event and keeps its
    // first point.
    if (p.touching++ == 0 && !p.reported) {
        // Kept in the pair's own order, whichever way round Box2D gives the fixtures.
        const bool same = p.a == a;
        p.point = point;
        p.velocity_a = same ? velocity_a : velocity_b;
        p.velocity_b = same ? velocity_b : velocity_a;
    }
    mark_dirty(index);
}

void ContactBook::end_touch(std::uint32_t a, std::uint32_t b, const b2Vec2& velocity_a,
                            const b2Vec2& velocity_b) {
    const std::uint32_t index = find(a, b, false);
    if (index == kNone) return;
    Pair& p = pairs_[index];
    if (p.touching > 0 && --p.touching == 0) {
        const bool same = p.a == a;
        p.velocity_a = same ? velocity_a : velocity_b;
        p.velocity_b = same ? velocity_b : velocity_a;
    }
    mark_dirty(index);
}

void ContactBook::flush_touches(std::vector<ContactEvent>& out) {
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        const std::uint32_t index = dirty_[i];
        Pair& p = pairs_[index];
        // A slot released and reused since it was marked can be listed twice; the first visit
        // clears dirty, so the second does nothing.
        if (!p.in_use || !p.dirty) continue;
        p.dirty = false;
        if (p.touching > 0) {
            if (!p.reported) {
                p.reported = true;
                out.push_back(event(ContactKind::CollisionEnter, p));
            }
            continue;
        }
        // Parted, or touched and parted between two flushes (never reported: no events).
        if (p.reported) out.push_back(event(ContactKind::CollisionExit, p));
        release(index);
    }
    dirty_.clear();
}

// Run this while the collider's record is still in use, as the events read its handle and pointer.
// Each release moves first_pair on, which ends the loop; a solid pair whose enter was never
// reported goes without an exit.
void ContactBook::drop(std::uint32_t c, RigidBody* former_body, std::vector<ContactEvent>& out) {
    while (records_[c].first_pair != kNone) {
        const std::uint32_t index = records_[c].first_pair;
        Pair& p = pairs_[index];
        if (p.trigger || p.reported) {
            // Turned so that the leaving collider is `a`.
            ContactEvent e =
                event(p.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, p);
            if (p.b == c) {
                std::swap(e.a, e.b);
                std::swap(e.exit_a, e.exit_b);
                std::swap(e.velocity_a, e.velocity_b);
            }
            e.a_removed = true;
            e.a_former_body = former_body;
            out.push_back(std::move(e));
        }
        release(index);
    }
}

}  // namespace engine::physics
