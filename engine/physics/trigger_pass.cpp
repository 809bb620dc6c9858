#include "engine/physics/trigger_pass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics {

namespace {

bool same_box(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
}

b2AABB combined(const b2AABB& a, const b2AABB& b) {
    b2AABB c;
    c.Combine(a, b);
    return c;
}

}  // namespace

const b2AABB& TriggerPass::bounds(const Collider& c) const {
    return broad_phase_.GetFatAABB(c.broad_phase_.proxy);
}

void TriggerPass::fixture_added(Collider& c) {
    BroadPhaseCache& cache = c.broad_phase_;
    cache.proxy = -1;
    cache.candidates.clear();
    cache.stale = true;
    // Box2D keeps the proxy's id to itself; it is found where the fixture was just put.
    mode_ = Mode::FindSelf;
    origin_ = &c;
    broad_phase_.Query(this, c.fixture_->GetAABB(0));
    cache.box = bounds(c);
    if (watched_) changed_.push_back(cache.box);
}

void TriggerPass::fixture_removing(Collider& c) {
    BroadPhaseCache& cache = c.broad_phase_;
    if (cache.proxy < 0) return;
    if (watched_) changed_.push_back(bounds(c));
    cache.proxy = -1;
    cache.candidates.clear();
    cache.stale = true;
}

void TriggerPass::fixture_moved(Collider& c, const b2AABB& before) {
    const b2AABB& now = bounds(c);
    // Box2D leaves a proxy where it was while its bounds still hold the shape.
    if (watched_ && !same_box(before, now)) changed_.push_back(combined(before, now));
}

void TriggerPass::run(const std::vector<RigidBody*>& bodies, std::uint64_t stamp,
                      std::vector<ContactEvent>& out) {
    // Shapes of bodies that Box2D placed anew in the broad phase (in the step, or on a move).
    for (RigidBody* rb : bodies)
        for (b2Fixture* f = rb->box2d_body()->GetFixtureList(); f; f = f->GetNext()) {
            BroadPhaseCache& cache = collider_of(*f).broad_phase_;
            const b2AABB& now = broad_phase_.GetFatAABB(cache.proxy);
            if (!watched_) {
                cache.box = now;
                cache.stale = true;
            } else if (!same_box(now, cache.box)) {
                changed_.push_back(combined(cache.box, now));
                cache.box = now;
                cache.stale = true;
            }
        }
    watched_ = true;
    // Whatever met a changed place gathers its candidates again.
    mode_ = Mode::Invalidate;
    for (const b2AABB& box : changed_) broad_phase_.Query(this, box);
    changed_.clear();

    for (RigidBody* rb : bodies)
        for (b2Fixture* f = rb->box2d_body()->GetFixtureList(); f; f = f->GetNext()) {
            Collider& c = collider_of(*f);
            if (c.broad_phase_.stale) gather(c);
            evaluate(c, stamp, out);
        }
}

void TriggerPass::gather(Collider& origin) {
    BroadPhaseCache& cache = origin.broad_phase_;
    cache.candidates.clear();
    mode_ = Mode::Gather;
    origin_ = &origin;
    broad_phase_.Query(this, cache.box);
    cache.stale = false;
}

bool TriggerPass::QueryCallback(int32 proxy_id) {
    auto* proxy = static_cast<b2FixtureProxy*>(broad_phase_.GetUserData(proxy_id));
    b2Fixture* other = proxy->fixture;
    switch (mode_) {
        case Mode::FindSelf:
            if (other != origin_->fixture_) return true;
            origin_->broad_phase_.proxy = proxy_id;
            return false;
        case Mode::Invalidate: {
            Collider& c = collider_of(*other);
            if (c.host_body()) c.broad_phase_.stale = true;
            return true;
        }
        case Mode::Gather:
            break;
    }
    // What the pair needs that cannot change while both fixtures last: another body, a
    // trigger in it, and (for two bodies) this side holding the lower registration.
    const b2Fixture* self = origin_->fixture_;
    if (other->GetBody() == self->GetBody()) return true;
    if (!self->IsSensor() && !other->IsSensor()) return true;
    const Collider& c = collider_of(*other);
    if (c.host_body() && c.registration() < origin_->registration()) return true;
    origin_->broad_phase_.candidates.push_back(other);
    return true;
}

void TriggerPass::evaluate(Collider& origin, std::uint64_t stamp, std::vector<ContactEvent>& out) {
    const std::vector<b2Fixture*>& candidates = origin.broad_phase_.candidates;
    if (candidates.empty()) return;
    const b2Fixture* self = origin.fixture_;
    const b2Transform& frame = self->GetBody()->GetTransform();
    b2AABB bounds_now;
    self->GetShape()->ComputeAABB(&bounds_now, frame, 0);
    const bool check_layers = !layers_.all_collide();
    for (b2Fixture* other : candidates) {
        // The other's proxy bounds hold its shape; most candidates fail here, cheaply.
        if (!b2TestOverlap(bounds_now, other->GetAABB(0))) continue;
        Collider& c = collider_of(*other);
        if (check_layers && !layers_.collide(origin.object().layer(), c.object().layer()))
            continue;
        if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, frame,
                           other->GetBody()->GetTransform()))
            continue;
        book_.see_overlap(origin, c, stamp, out);
    }
}

}  // namespace engine::physics
