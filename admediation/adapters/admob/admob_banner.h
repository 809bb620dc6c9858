// The Google network's banner adapter (catalogue key 20): one banner view at a time, shown as
// soon as it loads. Depends on the Google SDK stand-in, the adapter contracts and the
// library's logger.
#pragma once

#include <memory>
#include <string>

#include "admediation/adapters/contracts/banner_base.h"
#include "platform/gads/banner_view.h"

namespace Korvale::Adpater::Admob {

class AdmobBanner : public BannerBase {
public:
    AdmobBanner() = default;

    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    // Replaces the banner view; the previous one is taken down first.
    void LoadAd(NetworkType::BannerSize bannerSize,
                NetworkType::BannerPosition bannerPosition) override;
    void HideAd() override;
    gads::AdSize GetAdSize(NetworkType::BannerSize bannerSize) const;
    gads::AdPosition GetAdPosition(NetworkType::BannerPosition bannerPosition) const;

    // The current view, nullptr when none (tests, the debugger).
    const gads::BannerView* view() const { return bannerView.get(); }

private:
    gads::AdRequest SetConsent(NetworkType::Consent consent) const;
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const gads::AdError& e);
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    std::unique_ptr<gads::BannerView> bannerView;
    std::string ID;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;
};

}  // namespace Korvale::Adpater::Admob
