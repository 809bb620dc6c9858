// Timed calls by method name: `call_later("GameCompleted", 0.5)` on a component calls that
// reflected method once that much game time has passed, in a later frame, even if the object
// was hidden meanwhile. Part of the World (see engine/world.h); depends on time and reflection.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/time.h"

namespace engine {
class Component;
struct MethodInfo;
}  // namespace engine

namespace engine::world_parts {

class TimedCalls {
public:
    explicit TimedCalls(const Time& time) : time_(time) {}

    // Logs an error, and queues nothing, when the component has no method of that name.
    void add(Component& c, std::string_view method, double seconds);
    // Every call of the component, or those of one method; calls already due this frame too.
    void cancel(const Component& c, std::optional<std::string_view> method);
    bool is_pending(const Component& c, std::string_view method) const;
    // The component is going away: its calls go with it.
    void drop(const Component& c);
    // Runs, in due order, every call due by now that was made in an earlier frame.
    void run_due();

private:
    struct Call {
        Ref<Component> target;
        const Component* owner;  // to match a call once its target reads empty
        // Reflected methods live as long as their registered type, that is, for good.
        const MethodInfo* method;
        double due;
        std::uint64_t seq;
        std::uint64_t frame;  // the frame it was made in
    };

    const Time& time_;
    std::vector<Call> calls_;
    // This frame's batch; both vectors keep their storage from frame to frame.
    std::vector<Call> due_;
    std::uint64_t next_seq_ = 0;
};

}  // namespace engine::world_parts
