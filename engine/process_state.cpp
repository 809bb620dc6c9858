#include "engine/process_state.h"

#include <vector>

namespace engine::process_state {

namespace {
// A function-local static, so registrations from other files' static initialisers are safe.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void add_reset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void reset_all() {
    for (const auto& reset : resets()) reset();
}

}  // namespace engine::process_state
