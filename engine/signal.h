// A list of callbacks raised together, such as "a scene was loaded". Listeners are removed by
// the id `connect` returned; a listener may disconnect itself or others while being raised.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Id connect(std::function<void(Args...)> listener) {
        listeners_.push_back({++last_id_, std::move(listener)});
        return last_id_;
    }
    void disconnect(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
    }
    void clear() { listeners_.clear(); }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) n += l.id != 0;
        return n;
    }

    // Listeners added while raising are first called the next time.
    void emit(Args... args) {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].id != 0) {
                auto call = listeners_[i].call;  // survives the listener removing itself
                call(args...);
            }
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
    }

private:
    struct Listener {
        Id id;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
    Id last_id_ = 0;
};

}  // namespace engine
