/*
 * Each waiting component's record holds its index in items_, so leaving blanks one entry without a
 * search. Blanks keep the other indexes and a running take_due walk valid until close_holes
 * compacts the list.
 */
#include "engine/world/start_queue.h"

#include <algorithm>

#include "engine/component.h"

namespace engine::world_parts {

void StartQueue::join(Component& c, std::uint64_t frame) {
    std::uint32_t& slot = record(c).start_slot;
    if (slot != ComponentRecord::kNoSlot) return;
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back({&c, frame});
}

void StartQueue::leave(Component& c) {
    std::uint32_t& slot = record(c).start_slot;
    if (slot == ComponentRecord::kNoSlot) return;
    items_[slot].component = nullptr;
    slot = ComponentRecord::kNoSlot;
}

void StartQueue::close_holes() {
    std::erase_if(items_, [](const Entry& e) { return e.component == nullptr; });
    // Entries behind a hole have moved, so slots 0, 2, 3 become 0, 1, 2.
    for (std::size_t i = 0; i < items_.size(); ++i)
        record(*items_[i].component).start_slot = static_cast<std::uint32_t>(i);
}

}  // namespace engine::world_parts
