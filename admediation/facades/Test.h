// The ad library's test panel: buttons for consent, initialization, loading and each ad kind
// on one sequence index. Its handlers on the core go with the panel. Depends on the core.
#pragma once

#include "admediation/adapters/callback_list.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

// Exposes the library's calls as methods that a scene can bind by name. The show and hide methods
// take no argument, so SequenceID is the state through which an index given to UpdateSequenceID
// can reach them. It starts at 0.
class Test : public engine::Component {
public:
    engine::Ref<engine::Object> rewardedButton;
    engine::Ref<engine::Object> iconAd;
    engine::Ref<engine::Object> nativeAd;
    int SequenceID = 0;

    // The strings are the names by which a visitor sees the members, so renaming a C++ member need
    // not change them. The two rewarded handlers are left out and cannot be reached by name
    // through this list.
    template <class V>
    void describe(V& v) {
        v.field("rewardedButton", rewardedButton);
        v.field("iconAd", iconAd);
        v.field("nativeAd", nativeAd);
        v.field("SequenceID", SequenceID);
        v.method("GrantConsent", &Test::GrantConsent);
        v.method("RevokeConsent", &Test::RevokeConsent);
        v.method("InitializeKorvale", &Test::InitializeKorvale);
        v.method("LoadAds", &Test::LoadAds);
        v.method("ShowAds", &Test::ShowAds);
        v.method("ShowRewardedAds", &Test::ShowRewardedAds);
        v.method("ShowBanner", &Test::ShowBanner);
        v.method("HideBanner", &Test::HideBanner);
        v.method("ShowIconAd", &Test::ShowIconAd);
        v.method("HideIconAd", &Test::HideIconAd);
        v.method("ShowNativeAd", &Test::ShowNativeAd);
        v.method("HideNativeAd", &Test::HideNativeAd);
        v.method("UpdateSequenceID", &Test::UpdateSequenceID);
    }

    void on_start() override;
    void on_destroy() override;

    void OnRewardedAdLoaded();
    void OnRewardedCompleted();
    void GrantConsent();
    void RevokeConsent();
    void InitializeKorvale();
    void LoadAds();
    void ShowAds();
    void ShowRewardedAds();
    void ShowBanner();
    void HideBanner();
    void ShowIconAd();
    void HideIconAd();
    void ShowNativeAd();
    void HideNativeAd();
    void UpdateSequenceID(int index);

private:
    // Held as members so that they outlive the call that sets them; both are 0 until then.
    Korvale::CallbackList::Id completed_ = 0, loaded_ = 0;
};
