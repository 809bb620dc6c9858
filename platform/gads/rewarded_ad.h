// A Google rewarded ad object for one unit id. The reward comes only when the ad was watched
// to the end, before closed.
#pragma once

#include <string>

#include "platform/gads/full_screen_ad.h"

namespace gads {

class RewardedAd {
public:
    explicit RewardedAd(std::string unit_id) : ad_(adsim::AdKind::Rewarded, std::move(unit_id)) {}

    void load(const AdRequest& request) { ad_.load(request, {}); }
    void show() { ad_.show(); }
    void destroy() { ad_.destroy(); }
    bool is_loaded() const { return ad_.is_loaded(); }
    const std::string& unit_id() const { return ad_.unit_id(); }

    engine::Signal<>& loaded() { return ad_.state().loaded_signal; }
    engine::Signal<const AdError&>& failed_to_load() { return ad_.state().failed_to_load; }
    engine::Signal<>& opening() { return ad_.state().opening; }
    engine::Signal<const AdError&>& failed_to_show() { return ad_.state().failed_to_show; }
    engine::Signal<const Reward&>& user_earned_reward() { return ad_.state().earned_reward; }
    engine::Signal<>& closed() { return ad_.state().closed; }

private:
    detail::FullScreenAd ad_;
};

}  // namespace gads
