/*
 * Hands out record slots and takes them back, reusing the last one freed first; both vectors grow
 * together, so one index serves both.
 */
#include "engine/physics/collider_records.h"

namespace engine::physics {

ColliderHandle ColliderRecords::add(Collider& collider, std::uint32_t registration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        placements_.emplace_back();
    }
    placements_[index] = ColliderPlacement{};
    ColliderRecord& r = records_[index];
    // The generation outlives the reset: a slot freed at generation 0 comes back as 1, so an old
    // handle with 0 stays stale.
    const std::uint32_t generation = r.generation;
    r = ColliderRecord{};
    r.collider = &collider;
    r.generation = generation;
    r.registration = registration;
    return {index, generation};
}

void ColliderRecords::release(ColliderHandle handle) {
    ColliderRecord* r = find(handle);
    if (!r) return;
    r->collider = nullptr;
    ++r->generation;
    free_.push_back(handle.index);
}

}  // namespace engine::physics
