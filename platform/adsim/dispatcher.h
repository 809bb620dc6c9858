// Delivery of the simulated networks' callbacks on the main loop: each is queued with a delay
// in real seconds and runs at the start of the first frame that reaches it (the World's
// frame_started), never inside the request that caused it and never from another thread.
// Full-screen ads and banners are advanced at the same moment, just before delivery.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"

namespace adsim {

class Dispatcher {
public:
    // Runs `callback` at the start of a frame at least `delay` real seconds from now, and at
    // the earliest on the next frame.
    void post(double delay, std::function<void()> callback);
    // Real seconds of frames started since the process began.
    double now() const { return now_; }
    std::size_t pending() const { return queue_.size(); }
    // Called at the start of each frame of the current world.
    void frame_started(double real_delta);

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> callback;
    };
    std::vector<Entry> queue_;
    std::vector<Entry> due_;
    double now_ = 0;
    std::uint64_t next_order_ = 0;
};

Dispatcher& dispatcher();

// Posts `f(state)` for an ad object's shared state, held weakly: an ad object destroyed (its
// state freed) before the delivery drops its pending events.
template <class State, class F>
void post_to(std::weak_ptr<State> state, double delay, F f) {
    dispatcher().post(delay, [state = std::move(state), f = std::move(f)]() mutable {
        if (auto s = state.lock()) f(*s);
    });
}
template <class State, class F>
void post_to(const std::shared_ptr<State>& state, double delay, F f) {
    post_to(std::weak_ptr<State>(state), delay, std::move(f));
}

// Wraps a callback so it runs only while `owner` (a component, an object) is alive: what a
// listener passes when its callback may arrive after a scene switch destroyed it.
template <class F>
auto bound(const engine::Referenceable& owner, F callback) {
    return [ref = engine::Ref<const engine::Referenceable>(owner),
            callback = std::move(callback)](auto&&... args) mutable {
        if (ref) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace adsim
