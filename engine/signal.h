// A list of callbacks raised together, such as "a scene was loaded". Listeners are removed by
// the id `connect` returned; a listener may disconnect itself or others while being raised.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Id connect(std::function<void(Args...)> listener) {
        listeners_.push_back({++last_id_, std::move(listener)});
        return last_id_;
    }
    // Outside a raise the listener goes at once, with what it holds: a signal that is seldom
    // raised must not keep every listener that was ever connected and disconnected.
    void disconnect(Id id) {
        if (id == 0) return;
        if (raising_ > 0) {
            for (auto& l : listeners_)
                if (l.id == id) l.id = 0;
        } else {
            std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
        }
    }
    void clear() {
        if (raising_ > 0) {
            for (auto& l : listeners_) l.id = 0;
        } else {
            listeners_.clear();
        }
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) n += l.id != 0;
        return n;
    }

    // Listeners added while raising are first called the next time. Nothing is erased while
    // raising and a deque never moves its elements as it grows, so the listener being called
    // stays in place whatever it connects or disconnects; no copy of it is needed.
    void emit(Args... args) {
        emit_each([](auto&& call) { call(); }, args...);
    }
    // As emit, but each listener is called as `guard(call)`: a guard that catches what one
    // listener throws leaves the others to run.
    template <class Guard>
    void emit_each(Guard&& guard, Args... args) {
        struct Raising {
            int& depth;
            Signal& signal;
            ~Raising() {
                if (--depth == 0)
                    std::erase_if(signal.listeners_, [](const Listener& l) { return l.id == 0; });
            }
        } raising{++raising_, *this};
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].id != 0) guard([&] { listeners_[i].call(args...); });
    }

private:
    struct Listener {
        Id id;
        std::function<void(Args...)> call;
    };
    std::deque<Listener> listeners_;
    Id last_id_ = 0;
    int raising_ = 0;
};

}  // namespace engine
