// The contract of a rewarded adapter, and the callbacks every rewarded adapter of the process
// raises: loaded, reward earned, ended without the reward. Depends on the configuration's enums.
#pragma once

#include <string>

#include "admediation/adapters/callback_list.h"
#include "admediation/adapters/contracts/ad_network_adapter.h"
#include "admediation/config/network_type.h"

namespace Korvale {

class RewardedBase : public AdNetworkAdapter {
public:
    using AdCompleted = CallbackList;
    using OnAdSkip = CallbackList;
    using AdLoaded = CallbackList;

    // Shared by every rewarded adapter; emptied by a process reset.
    static AdCompleted OnAdCompleted;
    static OnAdSkip OnAdSkipped;
    static AdLoaded OnAdLoaded;

    virtual void Initialize(const std::string& id, const std::string& appId,
                            NetworkType::Consent consent) = 0;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual bool isAdLoaded() = 0;

protected:
    RewardedBase() = default;
};

}  // namespace Korvale
