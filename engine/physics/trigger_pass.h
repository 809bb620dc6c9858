// The trigger pass after each step: finds the overlapping pairs of fixtures that hold a trigger
// and a shape of a body, over Box2D's broad phase and exact shape tests, and records them in
// the contact book. Each shape of a body (an origin) keeps the candidates its broad-phase
// bounds met and gathers them again only when the broad phase changed near it, so a quiet world
// costs a walk over the origins rather than a tree query each; a candidate keeps its last exact
// test while neither side has moved. Solid shapes can only meet triggers, so they find theirs in
// a grid of the triggers, at a cost that does not grow with the world. Depends on Box2D's broad
// phase, the collider records, the trigger grid and the contact book.
#pragma once

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider_records.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/trigger_grid.h"

namespace engine::physics {

class ContactBook;
class LayerMatrix;

class TriggerPass {
public:
    TriggerPass(const b2BroadPhase& broad_phase, const LayerMatrix& layers,
                ColliderRecords& records, ContactBook& book)
        : broad_phase_(broad_phase), layers_(layers), records_(records), book_(book) {}
    TriggerPass(const TriggerPass&) = delete;
    TriggerPass& operator=(const TriggerPass&) = delete;

    // Changes to the broad phase made outside a Box2D step, told as they happen (colliders by
    // their record index): a collider's fixture was made (its host body, if any, already set),
    // is about to go (with its body), or its static body was placed anew (`before`: its proxy's
    // bounds until then).
    void fixture_added(std::uint32_t c);
    void fixture_removing(std::uint32_t c);
    void fixture_moved(std::uint32_t c, const b2AABB& before);
    const b2AABB& bounds(std::uint32_t c) const;

    // Records this pass's overlaps (stamped) in the book; new ones add enter events to `out`
    // and known ones stay events.
    void run(std::uint64_t stamp, std::vector<ContactEvent>& out);
    // A pass skipped (no triggers anywhere): the broad phase goes unwatched, so every origin
    // gathers afresh next time.
    void skip() {
        watched_ = false;
        changed_.clear();
    }

    // Called by the broad phase during queries.
    bool QueryCallback(int32 proxy_id);

private:
    // A fixture met by an origin, and the exact shape test's last answer for the two: kept while
    // neither has moved since (`tested` is the pass that made it, 0 for none yet).
    // `record` is the fixture's, and `pair` the book's pair the two made when last seen
    // overlapping (a hint the book checks).
    struct Candidate {
        b2Fixture* fixture;
        std::uint32_t record;
        std::uint32_t pair = UINT32_MAX;
        std::uint64_t tested = 0;
        bool overlap = false;
    };
    // Kept densely, as the pass walks them all each step; what it reads for every origin comes
    // first, in one cache line.
    struct Origin {
        const b2Body* body;
        // The body's pose at the last pass, and the last pass that found it changed.
        b2Transform frame;
        std::uint64_t moved = 0;
        // The proxy's bounds when last looked at.
        b2AABB box;
        int32 proxy;
        std::uint32_t record;
        // Every fixture whose proxy met `box` and could make a trigger pair with this one
        // (candidates_[first, first + count), in `room` slots there). A candidate can only go
        // or move by changing the broad phase, which marks this stale.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t room = 0;
        b2Fixture* fixture;
        std::uint64_t gathered = 0;  // the pass that last gathered them
        bool trigger;
        // Whether the candidates still match the broad phase.
        bool stale = true;
    };
    // Bounds where the broad phase changed, and the origin whose move changed them (it
    // gathers from the same query).
    struct Change {
        b2AABB box;
        std::uint32_t origin;
    };
    enum class Mode { FindSelf, Invalidate, Gather };

    void gather(Origin& origin);
    // Makes what was gathered (in `gathering_`) the origin's candidates.
    void keep_gathered(Origin& origin);
    // Lays the candidates out again in the origins' order, without the slots of lists that
    // moved or went.
    void compact();
    // Whether an origin's candidates are found in the trigger grid rather than the broad phase:
    // a solid shape's can only be triggers.
    static bool scans_triggers(const Origin& origin) { return !origin.trigger; }
    // Gathers a solid origin's candidates from the triggers whose bounds meet its own, and
    // marks stale the trigger origins whose bounds meet `changed` (where the broad phase
    // changed as it moved, its bounds included; no other origin can hold it as a candidate).
    void scan_triggers(Origin& origin, const b2AABB* changed);
    // What a pair with `other` needs that cannot change while both fixtures last: another
    // body, a trigger in it, and (for two bodies) this side holding the lower registration.
    bool admits(const Origin& origin, const b2Fixture& other) const;
    void evaluate(Origin& origin, std::uint64_t stamp, std::vector<ContactEvent>& out);
    // The last pass in which the fixture's pose changed.
    std::uint64_t moved(std::uint32_t c) const { return moved_[c]; }
    void add_candidate(Origin& origin, b2Fixture* other);

    const b2BroadPhase& broad_phase_;
    const LayerMatrix& layers_;
    ColliderRecords& records_;
    ContactBook& book_;

    std::vector<Origin> origins_;
    // By record: the last pass in which the fixture's pose changed (an origin's `moved`, or a
    // static collider's placing anew), read for every candidate each pass.
    std::vector<std::uint64_t> moved_;
    // The trigger fixtures in the broad phase, by their proxies' bounds.
    TriggerGrid grid_;
    // Every origin's candidates, each a run of slots, walked in the origins' order. Lists that
    // outgrow their slots move to the end; `unused_` counts the slots left behind, taken back
    // by compacting into `compacted_` (which keeps its storage, as does `gathering_`).
    std::vector<Candidate> candidates_;
    std::vector<Candidate> compacted_;
    std::size_t unused_ = 0;
    std::vector<Candidate> gathering_;
    // Changes since the last pass.
    std::vector<Change> changed_;
    bool watched_ = true;

    Mode mode_ = Mode::Gather;
    const b2Fixture* query_fixture_ = nullptr;
    int32 found_proxy_ = -1;
    Origin* query_origin_ = nullptr;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine::physics
