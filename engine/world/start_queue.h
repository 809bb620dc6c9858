// Components waiting for their on_start, each with the frame it was queued in: the start phase
// of a frame takes only those queued before that frame began. Leaving is O(1) through the slot
// in the component's record. Part of the World (see engine/world.h); depends on the record.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/component_record.h"

namespace engine::world_parts {

class StartQueue {
public:
    bool empty() const { return items_.empty(); }
    void join(Component& c, std::uint64_t frame);
    void leave(Component& c);
    // Takes every component queued before `frame` out of the queue, in queue order, and hands
    // it to `start`. What `start` queues waits for a later frame; what it takes out is skipped.
    template <class F>
    void take_due(std::uint64_t frame, F&& start);

private:
    struct Entry {
        Component* component;
        std::uint64_t frame;
    };
    void close_holes();

    std::vector<Entry> items_;
};

template <class F>
void StartQueue::take_due(std::uint64_t frame, F&& start) {
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items_[i].component;
        if (!c || items_[i].frame >= frame) continue;
        leave(*c);
        start(*c);
    }
    close_holes();
}

}  // namespace engine::world_parts
