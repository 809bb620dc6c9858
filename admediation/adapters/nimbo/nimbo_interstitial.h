// The Nimbo network's interstitial adapter (catalogue key 1): asks the SDK about its placement
// each time and loads again after each show. Depends on the Nimbo SDK stand-in, the adapter
// contracts and the library's logger.
#pragma once

#include <string>

#include "admediation/adapters/contracts/interstitial_base.h"
#include "platform/nimbo/listener.h"

namespace Korvale::Adpater::NimboAds {

class NimboInterstitial : public InterstitialBase, public nimbo::Listener {
public:
    NimboInterstitial() = default;

    // `id` is empty for Nimbo; `appId` is the game id.
    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    void LoadAd() override;
    void ShowAd() override;
    bool isAdLoaded() override;

    const std::string& placement() const { return placementID; }

    void on_ready(const std::string& placementId) override { OnNimboAdsReady(placementId); }
    void on_error(const std::string& message) override { OnNimboAdsDidError(message); }
    void on_start(const std::string& placementId) override { OnNimboAdsDidStart(placementId); }
    void on_finish(const std::string& placementId, nimbo::ShowResult showResult) override {
        OnNimboAdsDidFinish(placementId, showResult);
    }

private:
    void OnNimboAdsReady(const std::string& placementId);
    void OnNimboAdsDidError(const std::string&) {}
    void OnNimboAdsDidStart(const std::string&) {}
    void OnNimboAdsDidFinish(const std::string& placementId, nimbo::ShowResult showResult);

    std::string placementID;
};

}  // namespace Korvale::Adpater::NimboAds
