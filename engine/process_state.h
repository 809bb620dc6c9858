// Process-wide state: every class-wide field of the engine and the game registers how to put
// itself back to its first-launch value, so a test (or a simulated relaunch) can start over as a
// fresh process in one call. Depends on the standard library only.
#pragma once

#include <functional>

namespace engine::process_state {

// Registers a reset; resets run in registration order.
void add_reset(std::function<void()> reset);
// Runs every registered reset.
void reset_all();

}  // namespace engine::process_state

namespace engine {

// Registers a reset from a namespace-scope constant:
//     const engine::ProcessReset reset_instance{[] { instance = nullptr; }};
struct ProcessReset {
    explicit ProcessReset(std::function<void()> reset) {
        process_state::add_reset(std::move(reset));
    }
};

}  // namespace engine
