#include "platform/gads/rewarded_interstitial_ad.h"

namespace gads {

void RewardedInterstitialAd::load(const std::string& unit_id, const AdRequest& request,
                                  LoadCallback callback) {
    auto ad = std::make_shared<RewardedInterstitialAd>(unit_id);
    // Until the answer the loader keeps the ad alive; then it belongs to whoever keeps it.
    auto& inner = ad->ad_;
    inner.load(request, [ad, callback](detail::FullScreenState&, const AdError* error) mutable {
        auto handed = std::move(ad);
        if (callback) callback(error ? nullptr : std::move(handed), error);
    });
}

void RewardedInterstitialAd::show(std::function<void(const Reward&)> user_earned_reward) {
    ad_.show(std::move(user_earned_reward));
}

}  // namespace gads
