// The contract of an interstitial adapter: one network's full-screen ads for the mediation core.
// Depends on the configuration's enums.
#pragma once

#include <string>

#include "admediation/adapters/contracts/ad_network_adapter.h"
#include "admediation/config/network_type.h"

namespace Korvale {

class InterstitialBase : public AdNetworkAdapter {
public:
    // Called once per catalogue key; the adapter keeps the consent for its later requests.
    virtual void Initialize(const std::string& id, const std::string& appId,
                            NetworkType::Consent consent) = 0;
    virtual void LoadAd() = 0;
    // Does nothing unless isAdLoaded().
    virtual void ShowAd() = 0;
    // Cheap; true from the network's ready report until the ad is used.
    virtual bool isAdLoaded() = 0;

protected:
    InterstitialBase() = default;
};

}  // namespace Korvale
