// The lifecycle state machine: brings each component's stage in line with its enabled flag
// and its object's activity, running create, enable, start, disable and destroy hooks by the
// table in component_record.h, and keeps the hook lists and the start queue to match.
// Part of the World (see engine/world.h); depends on the hook lists, the start queue, timed
// calls and routines.
#pragma once

#include <cstdint>

#include "engine/time.h"
#include "engine/world/hook_list.h"
#include "engine/world/routines.h"
#include "engine/world/start_queue.h"
#include "engine/world/timed_calls.h"

namespace engine {
class Object;
}

namespace engine::world_parts {

class Activation {
public:
    Activation(const Time& time, TimedCalls& calls, Routines& routines)
        : time_(time), calls_(calls), routines_(routines) {}

    // A component joined the world (at adoption or add_component): it enters the hook lists,
    // and is created and enabled when its object is active.
    void component_added(Component& c);
    // The component's enabled flag changed.
    void component_changed(Component& c);
    // The object's own active flag or its parent changed: the subtree follows.
    void object_changed(Object& object);
    // Brings every component of the subtree in line with its object's current activity.
    void follow_activity(Object& object);
    // The start phase: on_start of every component queued before this frame began.
    void run_start_phase();
    // Marks the component for destruction; false when it already was.
    bool doom(Component& c);
    // Disable and destroy hooks, then the component leaves every list of the world.
    void tear_down(Component& c);
    // The component is freed: it leaves every list of the world.
    void forget(Component& c);
    // From now on nothing is created or enabled (the world is being torn down).
    void close() { closed_ = true; }

    HookList& frame_list() { return frame_list_; }
    HookList& physics_list() { return physics_list_; }

private:
    void activate(Component& c);
    void deactivate(Component& c);

    const Time& time_;
    TimedCalls& calls_;
    Routines& routines_;
    HookList frame_list_{&ComponentRecord::frame_slot};
    HookList physics_list_{&ComponentRecord::physics_slot};
    StartQueue start_queue_;
    bool closed_ = false;
};

}  // namespace engine::world_parts
