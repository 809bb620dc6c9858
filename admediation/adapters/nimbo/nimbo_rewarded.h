// The Nimbo network's rewarded adapter (catalogue key 11): ready from the SDK's ready report
// for its placement until that ad is shown; raises the shared rewarded callbacks for its own
// placement only, the reward at most once per shown ad. Depends on the Nimbo SDK stand-in,
// the adapter contracts and the library's logger.
#pragma once

#include <string>

#include "admediation/adapters/contracts/rewarded_base.h"
#include "platform/nimbo/listener.h"

namespace Korvale::Adpater::NimboAds {

class NimboRewarded : public RewardedBase, public nimbo::Listener {
public:
    NimboRewarded() = default;

    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    void LoadAd() override;
    // Does nothing while an ad of this adapter is showing.
    void ShowAd() override;
    bool isAdLoaded() override { return _isAdLoaded; }

    const std::string& placement() const { return placementID; }

    void on_ready(const std::string& placementId) override { OnNimboAdsReady(placementId); }
    void on_error(const std::string& message) override { OnNimboAdsDidError(message); }
    void on_start(const std::string&) override {}
    void on_finish(const std::string& placementId, nimbo::ShowResult showResult) override {
        OnNimboAdsDidFinish(placementId, showResult);
    }

private:
    void OnNimboAdsReady(const std::string& placementId);
    void OnNimboAdsDidError(const std::string& message);
    void OnNimboAdsDidFinish(const std::string& placementId, nimbo::ShowResult showResult);

    bool _isAdLoaded = false;
    std::string placementID;
    // From a show request until its outcome arrived: only then does an outcome count.
    bool _isShowing = false;
};

}  // namespace Korvale::Adpater::NimboAds
