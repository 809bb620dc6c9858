/*
 * Starts the simulated SDK and turns load error codes into message text. The initialized flag
 * lives in the named network that network() looks up, so callers of initialize() share it.
 */
#include "engine/log.h"
#include "platform/adsim/dispatcher.h"
#include "platform/gads/gads.h"
#include "platform/gads/gads_log_items.h"

namespace gads {

adsim::Network& network() {
    return adsim::network(kNetworkName);
}

std::string load_error_message(int code) {
    switch (code) {
        case kErrorInternal:
            return "Internal error (code 0)";
        case kErrorInvalidRequest:
            return "Invalid request (code 1)";
        case kErrorNetwork:
            return "Network error (code 2)";
        case kErrorNoFill:
            return "No fill (code 3)";
        default:
            return "Error code " + std::to_string(code);
    }
}

void initialize(std::function<void(const InitializationStatus&)> on_complete) {
    auto& net = network();
    net.record({"initialize", "", "", {}});
    const double delay = net.initialized() ? 0.0 : net.profile().init_latency;
    adsim::dispatcher().post(delay, [on_complete = std::move(on_complete)] {
        auto& n = network();
        // Two initialize() calls made before the first completes both wait for the latency. The
        // first callback to run sets the flag and logs; the second skips that and only runs its
        // own completion.
        if (!n.initialized()) {
            n.set_initialized();
            engine::log().write(log_items::gads_initialized, "gads: initialized");
        }
        if (on_complete) on_complete(InitializationStatus{});
    });
}

bool is_initialized() {
    return network().initialized();
}

}  // namespace gads
