// The contract of a banner adapter. Each adapter also maps the library's size and position to
// its network's own values (GetAdSize, GetAdPosition); those return the network's own types,
// so they are members of the adapter, not virtual here. Depends on the configuration's enums.
#pragma once

#include <string>

#include "admediation/adapters/contracts/ad_network_adapter.h"
#include "admediation/config/network_type.h"

namespace Korvale {

class BannerBase : public AdNetworkAdapter {
public:
    virtual void Initialize(const std::string& id, const std::string& appId,
                            NetworkType::Consent consent) = 0;
    // Creates and requests a banner that shows itself once it has loaded.
    virtual void LoadAd(NetworkType::BannerSize bannerSize,
                        NetworkType::BannerPosition bannerPosition) = 0;
    virtual void HideAd() = 0;

protected:
    BannerBase() = default;
};

}  // namespace Korvale
