// The routine scheduler: resumes each component's routines once their wait is over (after the
// timed calls), and ends them for good when the component's object is hidden or destroyed.
// Part of the World (see engine/world.h); depends on time and the routine header.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine.h"
#include "engine/time.h"

namespace engine {
class Component;
}

namespace engine::world_parts {

class Routines {
public:
    explicit Routines(const Time& time) : time_(time) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine at once up to its first wait; 0 (and nothing runs) when the component's
    // object is inactive or the component is being destroyed.
    RoutineId start(Component& c, Routine routine);
    void stop(const Component& c, RoutineId id);
    void stop_all(const Component& c);
    // Resumes every routine whose wait is over; those started meanwhile wait for a later frame.
    void run();

private:
    struct Entry {
        RoutineId id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        double target = 0;
        std::uint64_t began_frame = 0;
        bool running = false;
        bool stopped = false;
    };

    void resume(Entry& r);
    void begin_wait(Entry& r);
    bool wait_over(Entry& r);
    void finish(Entry& r);

    const Time& time_;
    // Entries stay where they are while a routine runs (it may start others), so they are
    // held by pointer; finished ones are kept for reuse.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    RoutineId next_id_ = 0;
};

}  // namespace engine::world_parts
