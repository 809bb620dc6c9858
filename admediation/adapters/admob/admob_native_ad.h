// The Google network's native adapter (catalogue key 30): draws an ad into the game's own
// widgets and shows the object that holds them. Depends on the Google SDK stand-in, the
// engine's user interface, the adapter contracts and the library's logger.
#pragma once

#include <memory>
#include <string>

#include "admediation/adapters/contracts/native_base.h"
#include "platform/gads/native_ad.h"

namespace Korvale::Adpater::Admob {

class AdmobNativeAd : public NativeBase {
public:
    AdmobNativeAd() = default;

    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override;
    void LoadAd(engine::Ref<engine::Object> registerObject, engine::Ref<engine::ui::Image> adIcon,
                engine::Ref<engine::ui::Image> adChoices, engine::Ref<engine::ui::Text> adHeadline,
                engine::Ref<engine::ui::Text> adCallToAction) override;
    // Also drops an ad still on its way, so it does not show itself after the hide.
    void HideAd() override;

    // The ad drawn last, nullptr before one arrived.
    const gads::NativeAd* ad() const { return nativeAd.get(); }

private:
    gads::AdRequest SetConsent(NetworkType::Consent consent) const;
    void AdmobNativeAdLoaded(const gads::NativeAdEventArgs& args);
    void AdmobNativeAdFailed();
    void AdmobNativeAdClicked();
    void AdmobNativeAdImpression();

    std::shared_ptr<gads::NativeAd> nativeAd;
    engine::Ref<engine::ui::Image> adIcon;
    engine::Ref<engine::ui::Image> adChoices;
    engine::Ref<engine::ui::Text> adHeadline;
    engine::Ref<engine::ui::Text> adCallToAction;
    gads::AdLoader adLoader;
    engine::Ref<engine::Object> registerObject;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;
    // A LoadAd is waiting for its ad; HideAd withdraws it.
    bool _isRequested = false;
    bool _isInitialized = false;
};

}  // namespace Korvale::Adpater::Admob
