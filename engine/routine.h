// Routines: C++20 coroutines that a component starts and the World resumes once per frame after
// their wait is over. A routine awaits wait_seconds (game time), wait_real_seconds (real time),
// wait_until (a condition checked each frame) or next_frame().
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // length of a timed wait
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The awaitable behind every wait: it stores what it waits for in the routine's promise.
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline RoutineAwait wait_seconds(double seconds) {
    return {{RoutineWait::Kind::GameSeconds, seconds, {}}};
}
inline RoutineAwait wait_real_seconds(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
inline RoutineAwait wait_until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}
inline RoutineAwait next_frame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}

}  // namespace engine
