// The components the World visits for one hook (on_frame, on_physics_step), in creation order.
// Each component keeps its slot in its record, so leaving is O(1); a leaver leaves a hole,
// because the list may be being walked, and holes are closed before the next walk.
// Part of the World (see engine/world.h); depends on the component record.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/component_record.h"

namespace engine::world_parts {

class HookList {
public:
    using Slot = std::uint32_t ComponentRecord::*;
    explicit HookList(Slot slot) : slot_(slot) {}

    void add(Component& c);
    void remove(Component& c);
    // The list without holes, to walk by index: entries may turn null during the walk, and
    // what is added meanwhile is beyond the size taken at its start.
    const std::vector<Component*>& compacted();

private:
    std::vector<Component*> items_;
    Slot slot_;
    bool has_holes_ = false;
};

}  // namespace engine::world_parts
