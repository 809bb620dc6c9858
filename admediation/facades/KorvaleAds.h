// The rewarded-ad panel: a button that plays a rewarded ad (or the rewarded interstitial) for
// its sequence index and shows a congratulation for 2 s per reward. The button is interactable
// while a rewarded ad is ready or the device is online. Depends on the mediation core and the
// engine's UI widgets.
#pragma once

#include <functional>

#include "admediation/adapters/callback_list.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class KorvaleAds : public engine::Component {
public:
    // How a rewarded ad a game screen asked for ended.
    enum class RewardedResult { Rewarded, Unavailable, Skipped };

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

    // For a screen that gives something for a watched ad: shows a rewarded ad for `index` and
    // calls `done` once with how it ended. Rewarded once the ad was watched and its panel has
    // gone (the player closes it), so nothing plays on behind it; Unavailable at once when none
    // could be shown (no core, none ready, another ad up, a request of this panel still open);
    // Skipped when it was closed before the end, or when it went and its network said nothing
    // for a second.
    void ShowRewardedFor(std::function<void(RewardedResult)> done);
    bool waiting_for_result() const { return static_cast<bool>(request_done_); }

    // Whether the panel's reward handler is on the core's list.
    bool waiting_for_reward() const { return handler_ != 0; }

private:
    void add_handler();
    void remove_handler();
    void watch_request();
    void finish_request(RewardedResult result);

    Korvale::CallbackList::Id handler_ = 0;
    std::function<void(RewardedResult)> request_done_;
    Korvale::CallbackList::Id request_reward_ = 0, request_skip_ = 0;
    // The real time the requested ad's panel went while no result had come; below 0 while up.
    double request_closed_at_ = -1;
    // The requested ad's network granted the reward; it is handed on when the panel goes.
    bool request_earned_ = false;
};
