/*
 * add resolves the method name once and stamps the call with due time, sequence and frame; run_due
 * moves what is due from calls_ to due_, sorts it and invokes it. With two lists, an invoked
 * method can add or cancel freely: new calls land in calls_, while cancel only empties targets in
 * due_, so the running loop's indexes hold.
 */
#include "engine/world/timed_calls.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world/component_record.h"
#include "engine/world/hook_guard.h"
#include "engine/world/time_epsilon.h"

namespace engine::world_parts {

void TimedCalls::add(Component& c, std::string_view method, double seconds) {
    const MethodInfo* m = c.type().find_method(method);
    if (!m) {
        log().write(log_items::timed_call_unknown,
                    "call_later: component '" + c.type_name() + "' on \"" + c.object().path() +
                        "\" has no method '" + std::string(method) + "'");
        return;
    }
    // A negative delay counts as zero: -1 at time 5 is due at 5, but still waits for a later
    // frame.
    calls_.push_back({Ref<Component>(c), &c, m, time_.time() + std::max(0.0, seconds), next_seq_++,
                      time_.frame_count()});
}

void TimedCalls::cancel(const Component& c, std::optional<std::string_view> method) {
    auto matches = [&](const Call& t) {
        return t.owner == &c && (!method || t.method->name == *method);
    };
    std::erase_if(calls_, matches);
    for (auto& t : due_)
        if (matches(t)) t.target.reset();
}

// Looks only at calls_, so a method asking about itself while it runs gets false unless it was
// queued again.
bool TimedCalls::is_pending(const Component& c, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& t) { return t.owner == &c && t.method->name == method; });
}

void TimedCalls::drop(const Component& c) {
    std::erase_if(calls_, [&](const Call& t) { return t.owner == &c; });
}

void TimedCalls::run_due() {
    if (calls_.empty()) return;
    const double now = time_.time() + kTimeEpsilon;
    const auto frame = time_.frame_count();
    due_.clear();
    auto is_due = [&](const Call& t) { return t.due <= now && t.frame < frame; };
    for (auto& t : calls_)
        if (is_due(t)) due_.push_back(std::move(t));
    // is_due still recognises the calls moved out above, since a move leaves their numbers intact.
    // Calls whose component is gone are cleared here too.
    std::erase_if(calls_, [&](const Call& t) { return t.target.get() == nullptr || is_due(t); });
    // Equal due times run in the order they were added: dues 3, 2, 3 with seq 0, 1, 2 run as 1, 0,
    // 2.
    std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // By index: a call may make more calls (into calls_) or cancel some of these.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        Component* c = due_[i].target.get();
        if (!c || record(*c).doomed) continue;
        const MethodInfo* m = due_[i].method;
        guarded(*c, m->name, [&] { m->invoke(*c, {}); });
    }
    due_.clear();
}

}  // namespace engine::world_parts
