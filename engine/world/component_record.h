// What the World keeps on each component: its lifecycle stage and its places in the World's
// lists. Part of the World's insides (see engine/world.h); depends on nothing.
#pragma once

#include <cstdint>

namespace engine {

class Component;

namespace world_parts {

// A component's place in its lifecycle. Only activation.cpp changes it (and `doomed`), by
// this table:
//
//   from      event                                        hooks run              to
//   Fresh     its object is active in hierarchy            on_create              Idle
//   Idle      enabled and active in hierarchy              on_enable              Waiting
//   Waiting   start phase of a frame after it was queued   on_start               Running
//   Waiting   disabled or hidden                           on_disable             Idle
//   Running   disabled or hidden                           on_disable             Stopped
//   Stopped   enabled and active in hierarchy              on_enable              Running
//   any       torn down (end of frame, scene switch)       on_disable, on_destroy Gone
//
// Waiting components are in the start queue. One disabled while Waiting stays queued: enabled
// again before the start phase it keeps its turn, else the start phase drops it. Teardown
// runs on_disable only from Waiting or Running and on_destroy only when it was created.
// `doomed` is set once its destruction is asked for: from then on it is neither created nor
// enabled, and takes no timed calls or new routines.
enum class Stage : std::uint8_t { Fresh, Idle, Waiting, Running, Stopped, Gone };

struct ComponentRecord {
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    // Indexes into the frame list, the physics list and the start queue.
    std::uint32_t frame_slot = kNoSlot;
    std::uint32_t physics_slot = kNoSlot;
    std::uint32_t start_slot = kNoSlot;
    std::uint32_t routine_count = 0;
    Stage stage = Stage::Fresh;
    bool doomed = false;

    bool created() const { return stage != Stage::Fresh; }
    // on_enable ran and on_disable has not since.
    bool live() const { return stage == Stage::Waiting || stage == Stage::Running; }
    bool started() const { return stage == Stage::Running || stage == Stage::Stopped; }
    bool listed() const {
        return frame_slot != kNoSlot || physics_slot != kNoSlot || start_slot != kNoSlot ||
               routine_count > 0;
    }
};

// Defined in component.h, which holds the record.
inline ComponentRecord& record(Component& c);
inline const ComponentRecord& record(const Component& c);

}  // namespace world_parts
}  // namespace engine
