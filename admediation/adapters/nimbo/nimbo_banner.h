// The Nimbo network's banner adapter (catalogue key 21): loads the banner placement at a
// screen position and shows it once loaded. Depends on the Nimbo SDK stand-in, the adapter
// contracts and the library's logger.
#pragma once

#include <memory>
#include <string>

#include "admediation/adapters/contracts/banner_base.h"
#include "platform/nimbo/banner.h"

namespace Korvale::Adpater::NimboAds {

class NimboBanner : public BannerBase {
public:
    NimboBanner() = default;

    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    // The size is kept but not used: the Nimbo banner has one size.
    void LoadAd(NetworkType::BannerSize bannerSize,
                NetworkType::BannerPosition bannerPosition) override;
    // Hides and destroys the banner whether or not it ever loaded.
    void HideAd() override;
    std::string GetAdSize(NetworkType::BannerSize bannerSize) const;
    nimbo::BannerPosition GetAdPosition(NetworkType::BannerPosition bannerPosition) const;

    const std::string& placement() const { return placementID; }

private:
    void ShowLoadedBanner();
    void BannerShowCallBack();
    void BannerHideCallBack();
    void BannerClickCallBack();
    void BannerLoadErrorCallBack(const std::string& message);

    std::string placementID;
    // The SDK holds the options weakly: dropping them silences every callback still due.
    std::shared_ptr<nimbo::BannerOptions> bannerOptions;
    std::shared_ptr<nimbo::BannerLoadOptions> bannerLoadOptions;
    NetworkType::BannerSize bannerSize = NetworkType::BannerSize::Banner;
    NetworkType::BannerPosition bannerPosition = NetworkType::BannerPosition::Top_Center;
};

}  // namespace Korvale::Adpater::NimboAds
