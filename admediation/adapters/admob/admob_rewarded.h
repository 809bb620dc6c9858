// The Google network's rewarded adapter (catalogue key 10): raises the shared rewarded
// callbacks, the reward at most once per shown ad and a skip for an ad closed without it.
// Depends on the Google SDK stand-in, the simulated network's real-time dispatcher, the
// adapter contracts and the library's logger.
#pragma once

#include <memory>
#include <string>

#include "admediation/adapters/contracts/rewarded_base.h"
#include "platform/gads/rewarded_ad.h"

namespace Korvale::Adpater::Admob {

class AdmobRewarded : public RewardedBase {
public:
    // Real seconds after a close in which the reward may still be reported before it counts
    // as a skip.
    static constexpr double skipCheckDelay = 0.2;

    AdmobRewarded() = default;

    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override { return _isAdLoaded; }

    // The SDK object, nullptr before Initialize (tests, the debugger).
    gads::RewardedAd* ad() { return rewardedAd.get(); }

private:
    gads::AdRequest SetConsent(NetworkType::Consent consent) const;
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void waitingtime();

    bool _isAdLoaded = false;
    std::unique_ptr<gads::RewardedAd> rewardedAd;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;
    // The shown ad earned its reward; cleared by the skip check after the close.
    bool checkSkipped = false;
    // From a show request until it was refused or its skip check ran: a reward outside it is
    // not for a shown ad of ours, and no second show starts before the first is settled.
    bool _isShowing = false;
    // The shown ad closed; its skip check is on its way.
    bool _isClosed = false;
    // Held weakly by the pending skip check, so it does nothing once the adapter is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Korvale::Adpater::Admob
