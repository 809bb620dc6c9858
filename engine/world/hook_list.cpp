/*
 * Keeps items_ and the slot in each component's record in step, so a membership test or a removal
 * needs no search.
 */
#include "engine/world/hook_list.h"

#include <algorithm>

#include "engine/component.h"

namespace engine::world_parts {

void HookList::add(Component& c) {
    std::uint32_t& slot = record(c).*slot_;
    if (slot != ComponentRecord::kNoSlot) return;
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
}

void HookList::remove(Component& c) {
    std::uint32_t& slot = record(c).*slot_;
    if (slot == ComponentRecord::kNoSlot) return;
    items_[slot] = nullptr;
    slot = ComponentRecord::kNoSlot;
    has_holes_ = true;
}

const std::vector<Component*>& HookList::compacted() {
    if (has_holes_) {
        std::erase(items_, nullptr);
        // In [A, null, C], C moves from slot 2 to 1; with the old slot, its later removal would
        // miss it.
        for (std::size_t i = 0; i < items_.size(); ++i)
            record(*items_[i]).*slot_ = static_cast<std::uint32_t>(i);
        has_holes_ = false;
    }
    return items_;
}

}  // namespace engine::world_parts
