#include "platform/adsim/dispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/world.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/adsim/presenter.h"

namespace adsim {

namespace {

// Never destroyed, like the networks: ad objects held by other statics post to it as they go.
Dispatcher& instance() {
    static auto* d = new Dispatcher;
    return *d;
}
const engine::ProcessReset reset_dispatcher{[] { instance() = Dispatcher{}; }};

// Every world gets the hook; only the current one drives the networks, so an old world still
// alive beside a new one does not deliver twice.
const bool hooked = [] {
    engine::World::add_extension([](engine::World& world) {
        world.frame_started().connect([&world] {
            if (engine::World::current() == &world)
                instance().frame_started(world.time().unscaled_delta());
        });
    });
    return true;
}();

}  // namespace

Dispatcher& dispatcher() {
    (void)hooked;
    return instance();
}

void Dispatcher::post(double delay, std::function<void()> callback) {
    queue_.push_back({now_ + std::max(0.0, delay), next_order_++, std::move(callback)});
}

void Dispatcher::frame_started(double real_delta) {
    now_ += real_delta;
    presenter().update(now_);
    // Only what was queued before this delivery began runs now; what a callback queues waits
    // for the next frame, so a callback chain never runs inside one request.
    const std::uint64_t limit = next_order_;
    auto split = std::stable_partition(queue_.begin(), queue_.end(), [&](const Entry& e) {
        return !(e.due <= now_ && e.order < limit);
    });
    due_.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    queue_.erase(split, queue_.end());
    std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& e : due_) {
        try {
            e.callback();
        } catch (const std::exception& ex) {
            engine::log().write(log_items::ad_callback_failed,
                                std::string("ads: a callback failed: ") + ex.what());
        }
    }
    due_.clear();
}

}  // namespace adsim
