/*
 * Reports trigger overlaps by keeping, for each shape of a body, a list of nearby fixtures and
 * testing a pair exactly only after one side moved. Fixtures added, removed or placed anew queue
 * their bounds in changed_, and run() adds those of origins whose proxies moved. It then searches
 * around each change to mark lists stale, gathers those lists again and passes the overlaps to the
 * contact book. Broad-phase queries share QueryCallback, so mode_ and its query fields must be set
 * before each one. Pass stamps have to grow from above 0, since 0 means not yet tested.
 */
#include "engine/physics/trigger_pass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>

#include <algorithm>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/layer_matrix.h"

namespace engine::physics {

namespace {

constexpr std::uint32_t kNoOrigin = UINT32_MAX;

// Compares exactly, without a tolerance, so even the smallest move makes old test results expire.
bool same_frame(const b2Transform& a, const b2Transform& b) {
    return a.p == b.p && a.q.s == b.q.s && a.q.c == b.q.c;
}

bool same_box(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
}

b2AABB combined(const b2AABB& a, const b2AABB& b) {
    b2AABB c;
    c.Combine(a, b);
    return c;
}

}  // namespace

const b2AABB& TriggerPass::bounds(std::uint32_t c) const {
    return broad_phase_.GetFatAABB(records_[c].proxy);
}

void TriggerPass::fixture_added(std::uint32_t c) {
    ColliderRecord& r = records_[c];
    // Box2D keeps the proxy's id to itself; it is found where the fixture was just put.
    mode_ = Mode::FindSelf;
    query_fixture_ = r.fixture;
    found_proxy_ = -1;
    // The proxy's stored bounds enclose the fixture's own, so this query is sure to reach it.
    broad_phase_.Query(this, r.fixture->GetAABB(0));
    r.proxy = found_proxy_;
    book_.fixture_made();
    const b2AABB& box = bounds(c);
    if (r.fixture->IsSensor()) grid_.insert(c, box);
    // While unwatched nothing is queued, because the next run() marks every origin stale anyway.
    if (watched_) changed_.push_back({box, kNoOrigin});
    r.origin_slot = kNoOrigin;
    if (moved_.size() <= c) moved_.resize(records_.all().size());
    moved_[c] = r.static_moved;
    if (r.host) {
        // Zero is enough for a new origin: its fresh candidates start with tested at 0 and get
        // their first test regardless.
        moved_[c] = 0;
        r.origin_slot = static_cast<std::uint32_t>(origins_.size());
        const b2Body* body = r.fixture->GetBody();
        Origin o{};
        o.record = c;
        o.fixture = r.fixture;
        o.body = body;
        o.trigger = r.fixture->IsSensor();
        o.proxy = r.proxy;
        o.box = box;
        o.frame = body->GetTransform();
        origins_.push_back(o);
    }
}

// Must run while the fixture and its proxy still exist, as both are read here. A second call for
// the same record returns early on the negative proxy.
void TriggerPass::fixture_removing(std::uint32_t c) {
    ColliderRecord& r = records_[c];
    if (r.proxy < 0) return;
    if (watched_) changed_.push_back({bounds(c), kNoOrigin});
    r.proxy = -1;
    if (r.fixture->IsSensor()) grid_.remove(c);
    if (r.origin_slot != kNoOrigin) {
        const std::uint32_t slot = r.origin_slot;
        unused_ += origins_[slot].room;
        // The last origin fills the gap, so its record must learn the new slot: with five origins,
        // removing slot 1 moves slot 4 there. Slots held in changed_ cannot go stale by this, as
        // run() adds and clears them within one pass.
        if (slot + 1 != origins_.size()) {
            origins_[slot] = std::move(origins_.back());
            records_[origins_[slot].record].origin_slot = slot;
        }
        origins_.pop_back();
        r.origin_slot = kNoOrigin;
    }
}

void TriggerPass::fixture_moved(std::uint32_t c, const b2AABB& before) {
    // Moves come before the pass they are seen in.
    records_[c].static_moved = stamp_ + 1;
    // After pass 7 this stores 8, so a candidate tested in pass 7 is tested again in pass 8 and
    // then keeps its answer in pass 9. It is set even if the proxy's bounds stay put, since the
    // shape itself moved.
    moved_[c] = stamp_ + 1;
    const b2AABB& now = bounds(c);
    if (records_[c].fixture->IsSensor()) grid_.update(c, now);
    // Box2D leaves a proxy where it was while its bounds still hold the shape.
    if (watched_ && !same_box(before, now)) changed_.push_back({combined(before, now), kNoOrigin});
}

void TriggerPass::run(std::uint64_t stamp, std::vector<ContactEvent>& out) {
    stamp_ = stamp;
    // Origins that Box2D placed anew in the broad phase (in the step, or on a move).
    for (std::uint32_t i = 0; i < origins_.size(); ++i) {
        Origin& o = origins_[i];
        const b2Transform& frame = o.body->GetTransform();
        if (!same_frame(frame, o.frame)) {
            o.frame = frame;
            o.moved = stamp;
            moved_[o.record] = stamp;
        }
        const b2AABB& now = broad_phase_.GetFatAABB(o.proxy);
        // Done for all origins before any scan, so that the grid already holds every trigger's new
        // bounds. It also catches up on moves made during skipped passes, as o.box still has the
        // old bounds.
        if (o.trigger && !same_box(now, o.box)) grid_.update(o.record, now);
        if (!watched_) {
            o.box = now;
            o.stale = true;
        } else if (!same_box(now, o.box)) {
            // One box covers both places: a move from x 0..1 to x 5..6 gives 0..6, reaching the
            // fixtures left behind as well as those newly met.
            changed_.push_back({combined(o.box, now), i});
            o.box = now;
            o.stale = true;
        }
    }
    watched_ = true;
    // Every origin that met a changed place gathers its candidates again; one that moved does
    // so from the query over its old and new bounds. The broad phase no longer changes in this
    // pass, so what is gathered now holds to its end.
    mode_ = Mode::Invalidate;
    for (const Change& change : changed_) {
        if (change.origin != kNoOrigin && scans_triggers(origins_[change.origin])) {
            scan_triggers(origins_[change.origin], &change.box);
            continue;
        }
        query_origin_ = change.origin == kNoOrigin ? nullptr : &origins_[change.origin];
        gathering_.clear();
        broad_phase_.Query(this, change.box);
        if (query_origin_) {
            keep_gathered(*query_origin_);
            // Cleared only after the query, which also meets the origin's own proxy and marks it
            // stale. The gathered stamp then keeps later changes in this pass from marking it
            // again.
            query_origin_->stale = false;
            query_origin_->gathered = stamp;
        }
    }
    changed_.clear();

    for (Origin& o : origins_) {
        if (o.stale) gather(o);
        evaluate(o, stamp, out);
    }
}

void TriggerPass::scan_triggers(Origin& origin, const b2AABB* changed) {
    gathering_.clear();
    grid_.query(changed ? *changed : origin.box, [&](std::uint32_t t, const b2AABB& box) {
        const ColliderRecord& r = records_[t];
        // A trigger without an origin keeps no list, so there is nothing to mark.
        if (changed && r.origin_slot != kNoOrigin && origins_[r.origin_slot].gathered != stamp_)
            origins_[r.origin_slot].stale = true;
        // The search may have covered the old bounds too, so the current box decides who becomes a
        // candidate.
        if (b2TestOverlap(box, origin.box) && admits(origin, *r.fixture))
            gathering_.push_back({r.fixture, t});
    });
    keep_gathered(origin);
    origin.stale = false;
    origin.gathered = stamp_;
}

bool TriggerPass::admits(const Origin& origin, const b2Fixture& other) const {
    const b2Fixture* self = origin.fixture;
    if (other.GetBody() == self->GetBody()) return false;
    if (!self->IsSensor() && !other.IsSensor()) return false;
    const ColliderRecord& c = records_[record_of(other)];
    // Gives each pair of hosted fixtures to one side: of registrations 3 and 8, origin 3 accepts 8
    // and origin 8 refuses 3. A fixture without a host has no list of its own, so the origin takes
    // it.
    return !c.host || c.registration >= records_[origin.record].registration;
}

void TriggerPass::gather(Origin& origin) {
    if (scans_triggers(origin)) {
        scan_triggers(origin, nullptr);
        return;
    }
    gathering_.clear();
    mode_ = Mode::Gather;
    query_origin_ = &origin;
    broad_phase_.Query(this, origin.box);
    keep_gathered(origin);
    origin.stale = false;
    origin.gathered = stamp_;
}

// Reuses the origin's slots if the new list fits: 3 found in a room of 4 leaves the room at 4.
// With 6 found, the 4 old slots count as unused and a run of 6 is added at the end. The new
// entries start untested, without the earlier answers or pair hints.
void TriggerPass::keep_gathered(Origin& origin) {
    const auto found = static_cast<std::uint32_t>(gathering_.size());
    if (found > origin.room) {
        unused_ += origin.room;
        origin.first = static_cast<std::uint32_t>(candidates_.size());
        origin.room = found;
        candidates_.resize(candidates_.size() + found, Candidate{nullptr, 0});
    }
    std::copy(gathering_.begin(), gathering_.end(), candidates_.begin() + origin.first);
    origin.count = found;
    // With 70 unused slots, a store of 200 stays as it is (140 is not above 200), while one of 130
    // is compacted.
    if (unused_ > 64 && 2 * unused_ > candidates_.size()) compact();
}

void TriggerPass::compact() {
    compacted_.clear();
    for (Origin& o : origins_) {
        const auto from = candidates_.begin() + o.first;
        o.first = static_cast<std::uint32_t>(compacted_.size());
        // Copies the whole room, not just count, so a list that shrank can grow back in place. The
        // store's size stays the sum of all rooms plus unused_.
        compacted_.insert(compacted_.end(), from, from + o.room);
    }
    candidates_.swap(compacted_);
    unused_ = 0;
}

// Returning false ends Box2D's query and true continues it. Invalidate marks the origins it meets
// and, if an origin caused the change, also gathers for it, which saves a second query.
bool TriggerPass::QueryCallback(int32 proxy_id) {
    auto* proxy = static_cast<b2FixtureProxy*>(broad_phase_.GetUserData(proxy_id));
    b2Fixture* other = proxy->fixture;
    switch (mode_) {
        case Mode::FindSelf:
            if (other != query_fixture_) return true;
            found_proxy_ = proxy_id;
            return false;
        case Mode::Invalidate: {
            const std::uint32_t slot = records_[record_of(*other)].origin_slot;
            if (slot != kNoOrigin && origins_[slot].gathered != stamp_) origins_[slot].stale = true;
            if (!query_origin_ ||
                !b2TestOverlap(broad_phase_.GetFatAABB(proxy_id), query_origin_->box))
                return true;
            break;
        }
        case Mode::Gather:
            break;
    }
    if (admits(*query_origin_, *other)) gathering_.push_back({other, record_of(*other)});
    return true;
}

void TriggerPass::evaluate(Origin& origin, std::uint64_t stamp, std::vector<ContactEvent>& out) {
    if (origin.count == 0) return;
    const b2Fixture* self = origin.fixture;
    const b2Transform& frame = origin.body->GetTransform();
    bool have_bounds = false;
    b2AABB bounds_now;
    const bool check_layers = !layers_.all_collide();
    // This pointer holds for the whole loop because candidates_ is resized or compacted only while
    // gathering, which is finished for this origin.
    Candidate* const first = candidates_.data() + origin.first;
    for (Candidate* candidate_at = first; candidate_at != first + origin.count; ++candidate_at) {
        Candidate& candidate = *candidate_at;
        b2Fixture* other = candidate.fixture;
        const std::uint32_t c = candidate.record;
        if (candidate.tested == 0 || candidate.tested < origin.moved ||
            candidate.tested < moved(c)) {
            // Stamped before the cheap rejection below, so that a miss is remembered as well.
            candidate.tested = stamp;
            candidate.overlap = false;
            if (!have_bounds) {
                self->GetShape()->ComputeAABB(&bounds_now, frame, 0);
                have_bounds = true;
            }
            // The other's proxy bounds hold its shape; most candidates fail here, cheaply.
            if (!b2TestOverlap(bounds_now, other->GetAABB(0))) continue;
            candidate.overlap = b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, frame,
                                              other->GetBody()->GetTransform());
        }
        if (!candidate.overlap) continue;
        // Checked on each pass and not stored with the overlap, so a changed layer takes effect
        // without either side moving.
        if (check_layers && !layers_.collide(records_[origin.record].collider->object().layer(),
                                             records_[c].collider->object().layer()))
            continue;
        // Called for kept answers too, so the book sees a resting overlap in every pass.
        candidate.pair = book_.see_overlap(origin.record, c, stamp, out, candidate.pair);
    }
}

}  // namespace engine::physics
