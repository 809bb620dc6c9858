// The physics world's state for each collider in it: its fixture, the body carrying it, its
// contact pairs and its place in the trigger pass, kept in records the physics world owns. A
// collider holds a handle (an index and a generation); a handle kept past its collider's
// leaving reads as stale instead of reaching another collider's record. Depends on Box2D's
// types and the pose records.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/pose_sync.h"

class b2Body;
class b2Fixture;

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics {

struct ColliderHandle {
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    bool is_set() const { return index != kNone; }
    bool operator==(const ColliderHandle&) const = default;
};

struct ColliderRecord {
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    // nullptr while the record is free.
    Collider* collider = nullptr;
    std::uint32_t generation = 0;
    // Which enabling of its collider this is; never reused, so pairs are ordered the same way
    // whichever record a collider gets.
    std::uint32_t registration = 0;
    b2Fixture* fixture = nullptr;
    RigidBody* host = nullptr;
    // Static colliders only: the trigger pass in which its body was last placed anew.
    std::uint64_t static_moved = 0;
    // The first of the contact pairs the collider is in; the contact book links the rest.
    std::uint32_t first_pair = kNoSlot;
    // The fixture's broad-phase proxy, and its entry among the trigger pass's query origins
    // (shapes of bodies only).
    std::int32_t proxy = -1;
    std::uint32_t origin_slot = kNoSlot;
    // Whether a component on the collider's object, or on its body's object, has trigger hooks:
    // found again when any object's components or this collider's body have changed since.
    std::uint64_t hearing_epoch = 0;
    const RigidBody* hearing_host = nullptr;
    bool heard = true;
};

// What only placing and moving the fixture reads, kept apart from the records the trigger pass
// and the delivery walk each step.
struct ColliderPlacement {
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    // Static colliders only: the static body it stands on, its place in the world's list and
    // its object's pose when placed.
    b2Body* static_body = nullptr;
    std::uint32_t static_slot = kNoSlot;
    PoseSync static_pose;
    // Shapes of a body's child object: the child's pose under the body when the shape was made.
    ChainSync offset;
};

class ColliderRecords {
public:
    // A record for a collider entering the world; free records are reused.
    ColliderHandle add(Collider& collider, std::uint32_t registration);
    // Frees the record; handles to it go stale.
    void release(ColliderHandle handle);

    // The record, or nullptr when the handle is stale or unset.
    ColliderRecord* find(ColliderHandle handle) {
        if (handle.index >= records_.size()) return nullptr;
        ColliderRecord& r = records_[handle.index];
        return r.collider && r.generation == handle.generation ? &r : nullptr;
    }
    const ColliderRecord* find(ColliderHandle handle) const {
        return const_cast<ColliderRecords*>(this)->find(handle);
    }
    // A record known to be in use (from a fixture or a pair).
    ColliderRecord& operator[](std::uint32_t index) { return records_[index]; }
    const ColliderRecord& operator[](std::uint32_t index) const { return records_[index]; }
    ColliderHandle handle(std::uint32_t index) const { return {index, records_[index].generation}; }
    ColliderPlacement& placement(std::uint32_t index) { return placements_[index]; }

    // Every record, free ones included (their collider is nullptr).
    std::vector<ColliderRecord>& all() { return records_; }

private:
    std::vector<ColliderRecord> records_;
    std::vector<ColliderPlacement> placements_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine::physics
