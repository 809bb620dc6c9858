// The rewarded-ad panel: a button that plays a rewarded ad (or the rewarded interstitial) for
// its sequence index and shows a congratulation for 2 s per reward. The button is interactable
// while a rewarded ad is ready or the device is online. Depends on the mediation core and the
// engine's UI widgets.
#pragma once

#include "admediation/adapters/callback_list.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class KorvaleAds : public engine::Component {
public:
    engine::Ref<engine::Object> nativeAd;
    engine::Ref<engine::ui::Text> rewardedText;
    engine::Ref<engine::ui::Text> indextxt;
    int index = 0;
    bool is_pressed = false;
    engine::Ref<engine::ui::Button> rewrdbtn;

    template <class V>
    void describe(V& v) {
        v.field("nativeAd", nativeAd);
        v.field("rewardedText", rewardedText);
        v.field("indextxt", indextxt);
        v.field("index", index);
        v.field("is_pressed", is_pressed);
        v.field("rewrdbtn", rewrdbtn);
        v.method("inilization", &KorvaleAds::inilization);
        v.method("ShowRewarded", &KorvaleAds::ShowRewarded);
        v.method("OnRewardedCompleted", &KorvaleAds::OnRewardedCompleted);
        v.method("DisableRewardedText", &KorvaleAds::DisableRewardedText);
        v.method("show_reward_inters", &KorvaleAds::show_reward_inters);
        v.method("change_index", &KorvaleAds::change_index);
        v.method("HideBanner", &KorvaleAds::HideBanner);
        v.method("HideNativeAd", &KorvaleAds::HideNativeAd);
        v.method("ShowBanner", &KorvaleAds::ShowBanner);
        v.method("ShowInterstitial", &KorvaleAds::ShowInterstitial);
        v.method("ShowNativeAd", &KorvaleAds::ShowNativeAd);
    }

    void on_enable() override;
    void on_frame() override;
    void on_destroy() override;

    void inilization();
    void ShowRewarded(int n);
    void OnRewardedCompleted();
    void DisableRewardedText();
    void show_reward_inters();
    void change_index();
    void HideBanner();
    void HideNativeAd();
    void ShowBanner(int) {}
    void ShowInterstitial(int) {}
    void ShowNativeAd() {}

    // Whether the panel's reward handler is on the core's list.
    bool waiting_for_reward() const { return handler_ != 0; }

private:
    void add_handler();
    void remove_handler();

    Korvale::CallbackList::Id handler_ = 0;
};
