/*
 * start takes over a coroutine handle, files it in a heap entry and resumes it at once. After each
 * step, resume either records the next wait or ends the routine, and run polls those waits. finish
 * destroys the handle but leaves the entry in place, so indexes and references hold until run
 * sorts out the emptied ones. A component's routine_count rises in start and falls in finish, so
 * the two must stay paired.
 */
#include "engine/world/routines.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/object.h"
#include "engine/world/component_record.h"
#include "engine/world/hook_guard.h"
#include "engine/world/time_epsilon.h"

namespace engine::world_parts {

Routines::~Routines() {
    for (auto& r : entries_)
        if (r->handle) r->handle.destroy();
}

RoutineId Routines::start(Component& c, Routine routine) {
    // release hands over ownership, so the refusal below has to destroy the handle or the
    // suspended coroutine would leak.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!c.object().active_in_hierarchy() || record(c).doomed) {
        log().write(log_items::routine_not_started,
                    "routine not started: object \"" + c.object().path() + "\" is inactive");
        h.destroy();
        return 0;
    }
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
    entry->id = ++next_id_;
    entry->owner = &c;
    entry->handle = h;
    // The entry is on the heap, so this reference survives when the routine starts others and
    // entries_ grows. The id is returned even if the first step already ended the routine.
    Entry& r = *entry;
    entries_.push_back(std::move(entry));
    ++record(c).routine_count;
    resume(r);
    return r.id;
}

void Routines::resume(Entry& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.error) {
        // Moved out first, because finish destroys the promise that holds the error.
        const std::exception_ptr error = std::exchange(promise.error, nullptr);
        guarded(*r.owner, "routine", [&] { std::rethrow_exception(error); });
        finish(r);
        return;
    }
    if (r.stopped || r.handle.done()) {
        finish(r);
        return;
    }
    begin_wait(r);
}

void Routines::begin_wait(Entry& r) {
    const RoutineWait& w = r.handle.promise().wait;
    r.began_frame = time_.frame_count();
    // A 2 s wait begun at time 10 gives target 12; the other kinds of wait leave target unused.
    if (w.kind == RoutineWait::Kind::GameSeconds)
        r.target = time_.time() + w.seconds;
    else if (w.kind == RoutineWait::Kind::RealSeconds)
        r.target = time_.real_time() + w.seconds;
}

bool Routines::wait_over(Entry& r) {
    // A wait begun in frame 7 ends in frame 8 at the earliest, even one of zero seconds.
    if (time_.frame_count() <= r.began_frame) return false;
    RoutineWait& w = r.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return time_.time() + kTimeEpsilon >= r.target;
        case RoutineWait::Kind::RealSeconds:
            return time_.real_time() + kTimeEpsilon >= r.target;
        case RoutineWait::Kind::Until: {
            bool over = false;
            // Stays true if the condition throws; the routine then ends instead of asking again
            // every frame.
            bool failed = true;
            guarded(*r.owner, "routine condition", [&] {
                over = !w.condition || w.condition();
                failed = false;
            });
            if (failed) {
                finish(r);
                return false;
            }
            return over;
        }
    }
    return false;
}

void Routines::finish(Entry& r) {
    if (!r.handle) return;
    // A coroutine may not be destroyed while it executes, so one that stops itself is only marked,
    // and resume comes back here once it has suspended.
    if (r.running) {
        r.stopped = true;  // destroyed once it is back from its resume
        return;
    }
    r.handle.destroy();
    r.handle = {};
    r.stopped = true;
    // The owner may be in its own teardown when this runs; its record is still there.
    record(*r.owner).routine_count--;
}

void Routines::stop(const Component& c, RoutineId id) {
    for (auto& r : entries_)
        if (r->id == id && r->owner == &c) finish(*r);
}

void Routines::stop_all(const Component& c) {
    if (record(c).routine_count == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->owner == &c) finish(*entries_[i]);
}

void Routines::run() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& r = *entries_[i];
        if (!r.handle || r.stopped || r.running) continue;
        if (wait_over(r) && r.handle && !r.stopped) resume(r);
    }
    // Finished entries go to the spares, in place of being freed.
    std::size_t kept = 0;
    // Live entries move forward in order: A, B, C with B ended becomes A, C.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->handle)
            std::swap(entries_[kept++], entries_[i]);
        else
            spare_.push_back(std::move(entries_[i]));
    }
    entries_.resize(kept);
}

}  // namespace engine::world_parts
