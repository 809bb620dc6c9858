// The Google network's interstitial adapter (catalogue key 0). Depends on the Google SDK
// stand-in, the adapter contracts and the library's logger.
#pragma once

#include <memory>
#include <string>

#include "admediation/adapters/contracts/interstitial_base.h"
#include "platform/gads/interstitial_ad.h"

namespace Korvale::Adpater::Admob {

class AdmobInterstitial : public InterstitialBase {
public:
    AdmobInterstitial() = default;

    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    void LoadAd() override;
    // Does nothing while this adapter's ad is already on its way to the screen or shown.
    void ShowAd() override;
    bool isAdLoaded() override { return _isAdLoaded; }

    // The SDK object, nullptr before Initialize (tests, the debugger).
    const gads::InterstitialAd* ad() const { return interstitial.get(); }

private:
    gads::AdRequest SetConsent(NetworkType::Consent consent) const;
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdFailedToShow();
    void HandleOnAdClosed();

    bool _isAdLoaded = false;
    std::unique_ptr<gads::InterstitialAd> interstitial;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;
    // From a show request the SDK took until the ad closed or was refused.
    bool _isShowing = false;
};

}  // namespace Korvale::Adpater::Admob
