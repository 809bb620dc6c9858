// The pairs of colliders that overlap (a trigger in the pair) or touch (two solid shapes), listed
// on both colliders' records, and the enter/stay/exit events their changes make. Nothing here
// calls a component. Depends on the collider records and the contact events.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider_records.h"
#include "engine/physics/contact_event.h"

namespace engine::physics {

class ContactBook {
public:
    explicit ContactBook(ColliderRecords& records) : records_(records) {}
    ContactBook(const ContactBook&) = delete;
    ContactBook& operator=(const ContactBook&) = delete;

    // Colliders are given by their record indices.
    // An overlap found by the trigger pass with this stamp: enter when new, stay when known.
    // `hint` is the pair the two had when last seen (checked, so any value will do); returns
    // the pair they have now.
    std::uint32_t see_overlap(std::uint32_t a, std::uint32_t b, std::uint64_t stamp,
                              std::vector<ContactEvent>& out, std::uint32_t hint = kNone);
    // Overlaps the pass with this stamp did not find: exit.
    void end_unseen_overlaps(std::uint64_t stamp, std::vector<ContactEvent>& out);

    // Solid contacts as Box2D reports them, in a step or when it drops contacts outside one.
    void begin_touch(std::uint32_t a, std::uint32_t b, const b2Vec2& point,
                     const b2Vec2& velocity_a, const b2Vec2& velocity_b);
    void end_touch(std::uint32_t a, std::uint32_t b, const b2Vec2& velocity_a,
                   const b2Vec2& velocity_b);
    // Enter for pairs that came to touch since the last flush, exit for those that parted.
    void flush_touches(std::vector<ContactEvent>& out);

    // Ends every pair of a collider leaving the world: exit for each overlap and each touch that
    // was reported. `former_body` is the body it was a shape of.
    void drop(std::uint32_t c, RigidBody* former_body, std::vector<ContactEvent>& out);

    // A fixture was made: the body carrying a collider may have changed, and with it who hears
    // the collider's stays.
    void fixture_made() { ++hearing_stamp_; }

    std::size_t pair_count() const { return pairs_.size() - free_count_; }

    static constexpr std::uint32_t kNone = UINT32_MAX;

private:
    struct Pair {
        std::uint32_t a = kNone;
        std::uint32_t b = kNone;
        std::uint64_t seen = 0;
        int touching = 0;  // touching Box2D contacts; a rebuilt fixture ends one, begins another
        bool trigger = false;
        bool reported = false;  // enter was raised (solid pairs)
        bool dirty = false;     // listed in dirty_
        bool in_use = false;
        bool heard = false;  // a stay reaches a component, found when hearing_stamp_ was `heard_at`
        std::uint64_t heard_at = 0;
        b2Vec2 point{0, 0};
        b2Vec2 velocity_a{0, 0}, velocity_b{0, 0};
        // The neighbours in the lists of `a` (side 0) and `b` (side 1); a free pair's next[0] is
        // the next free one.
        std::uint32_t next[2] = {kNone, kNone};
        std::uint32_t prev[2] = {kNone, kNone};
        int side_of(std::uint32_t c) const { return c == a ? 0 : 1; }
    };

    std::uint32_t find(std::uint32_t a, std::uint32_t b, bool trigger) const;
    std::uint32_t make(std::uint32_t a, std::uint32_t b, bool trigger);
    void release(std::uint32_t index);
    void mark_dirty(std::uint32_t index);
    void count_seen(std::uint64_t stamp);
    ContactEvent event(ContactKind kind, const Pair& p) const;
    // Whether a stay of the collider reaches any component (see ColliderRecord::heard).
    bool heard(std::uint32_t index);
    // Whether a stay of the pair does, kept in the pair while nothing it depends on changed.
    bool heard(Pair& p);

    void link(std::uint32_t index, int side);
    void unlink(std::uint32_t index, int side);

    ColliderRecords& records_;
    // A pool: pairs that end are kept for the next ones, and each collider's pairs are linked
    // through it, so pairs starting and ending take no memory once the pool has grown to the
    // most pairs there have been at once.
    std::vector<Pair> pairs_;
    std::uint32_t free_ = kNone;
    std::size_t free_count_ = 0;
    // Trigger pairs in use, and how many of them the pass with `seen_stamp_` has seen: when it
    // has seen them all, no overlap ends and the pairs need no walk.
    std::size_t trigger_pairs_ = 0;
    std::uint64_t seen_stamp_ = 0;
    std::size_t seen_count_ = 0;
    // Moves on when any object's components change or a fixture is made.
    std::uint64_t hearing_stamp_ = 1;
    std::uint64_t hearing_epoch_ = 0;
    std::vector<std::uint32_t> dirty_;
};

}  // namespace engine::physics
