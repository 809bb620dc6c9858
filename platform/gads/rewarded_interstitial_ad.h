// A Google rewarded interstitial: loaded by a static call whose completion hands over the ad
// (or an error); shown with a reward handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gads/full_screen_ad.h"

namespace gads {

class RewardedInterstitialAd {
public:
    // `error` is null on success, `ad` null on failure. The completion runs at a frame start;
    // wrap it with adsim::bound when its owner may be destroyed before then.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback callback);

    // Refused with failed_to_present when another ad is showing or this one was shown already.
    void show(std::function<void(const Reward&)> user_earned_reward);
    void destroy() { ad_.destroy(); }
    const std::string& unit_id() const { return ad_.unit_id(); }

    engine::Signal<const AdError&>& failed_to_present() { return ad_.state().failed_to_show; }
    engine::Signal<>& presented() { return ad_.state().opening; }
    engine::Signal<>& dismissed() { return ad_.state().closed; }
    engine::Signal<const AdValue&>& paid_event() { return ad_.state().paid; }

    explicit RewardedInterstitialAd(std::string unit_id)
        : ad_(adsim::AdKind::RewardedInterstitial, std::move(unit_id)) {}

private:
    detail::FullScreenAd ad_;
};

}  // namespace gads
