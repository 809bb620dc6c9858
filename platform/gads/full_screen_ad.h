// What the interstitial, rewarded and rewarded-interstitial ads share: one loaded ad at a time,
// answered after the network's latency, shown in the overlay once. The state is held by a
// shared pointer that queued callbacks reach only weakly, so destroying the ad object drops
// every callback still on its way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/signal.h"
#include "platform/adsim/network.h"
#include "platform/gads/ad_error.h"
#include "platform/gads/ad_request.h"

namespace gads::detail {

struct FullScreenState {
    adsim::AdKind kind;
    std::string unit_id;
    bool loaded = false;
    bool showing = false;
    unsigned generation = 0;
    engine::Signal<> loaded_signal;
    engine::Signal<const AdError&> failed_to_load;
    engine::Signal<> opening;
    engine::Signal<const AdError&> failed_to_show;
    engine::Signal<const Reward&> earned_reward;
    engine::Signal<> closed;
    engine::Signal<const AdValue&> paid;
};

class FullScreenAd {
public:
    FullScreenAd(adsim::AdKind kind, std::string unit_id);
    ~FullScreenAd() = default;
    FullScreenAd(FullScreenAd&&) = default;
    FullScreenAd& operator=(FullScreenAd&&) = default;

    // `on_answer` runs with the state once it took the answer, before the events; the error is
    // null when the ad filled.
    void load(const AdRequest& request,
              std::function<void(FullScreenState&, const AdError*)> on_answer);
    void show(std::function<void(const Reward&)> reward_handler = {});
    // Drops the loaded ad and any answer on its way; the object can load again.
    void destroy();
    // False while a loaded ad is held back by the frequency cap all networks share (shown now,
    // it would be a second full-screen ad of its kind within the interval); true again after.
    bool is_loaded() const;
    FullScreenState& state() { return *state_; }
    const std::string& unit_id() const { return state_->unit_id; }

private:
    std::shared_ptr<FullScreenState> state_;
};

}  // namespace gads::detail
