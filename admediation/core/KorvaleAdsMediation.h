// The mediation core: the one object the game asks for ads. It lives on a persistent object,
// initializes the adapters the configuration names, reloads interstitial and rewarded ads after
// every scene load, serves each request from the first ready network of the index's plan and
// then the fail-over network, relays the rewarded adapters' callbacks and drives the Google
// rewarded interstitial itself. Depends on the configuration, the adapter registry, the logger,
// the Google SDK stand-in and the engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "admediation/adapters/callback_list.h"
#include "admediation/adapters/contracts/banner_base.h"
#include "admediation/adapters/contracts/native_base.h"
#include "admediation/adapters/contracts/rewarded_base.h"
#include "admediation/config/ad_sequence.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/gads/gads.h"

namespace Korvale {

class KorvaleAdsMediation : public engine::Component {
public:
    std::vector<int> initializedInterstitialAds;
    std::vector<int> initializedRewardedAds;
    std::vector<int> initializedBannerAds;
    std::vector<int> initializedNativeAds;
    std::string adUnitId;
    std::shared_ptr<gads::RewardedInterstitialAd> rewardedInterstitialAd;
    bool is_check_reward_giving = false;

    RewardedBase::AdLoaded OnRewardedAdLoaded;
    RewardedBase::AdCompleted OnRewardedAdCompleted;
    RewardedBase::OnAdSkip OnAdSkipped;

    static inline engine::Ref<KorvaleAdsMediation> Instance;

    bool isInitialized = false;

    template <class V>
    void describe(V& v) {
        v.field("initializedInterstitialAds", initializedInterstitialAds);
        v.field("initializedRewardedAds", initializedRewardedAds);
        v.field("initializedBannerAds", initializedBannerAds);
        v.field("initializedNativeAds", initializedNativeAds);
        v.field("adUnitId", adUnitId);
        v.field("isInitialized", isInitialized);
        v.method("GrantConsent", &KorvaleAdsMediation::GrantConsent);
        v.method("RevokeConsent", &KorvaleAdsMediation::RevokeConsent);
        v.method("Initialize", &KorvaleAdsMediation::Initialize);
        v.method("LoadAds", &KorvaleAdsMediation::LoadAds);
        v.method("ShowInterstitialAd", &KorvaleAdsMediation::ShowInterstitialAd);
        v.method("ShowRewardedAd", &KorvaleAdsMediation::ShowRewardedAd);
        v.method("ShowBanner", &KorvaleAdsMediation::ShowBanner);
        v.method("HideBanner", &KorvaleAdsMediation::HideBanner);
        v.method("HideNativeAd", &KorvaleAdsMediation::HideNativeAd);
        v.method("ShowRewardedInterstitialAd", &KorvaleAdsMediation::ShowRewardedInterstitialAd);
    }

    void on_create() override;
    void on_destroy() override;

    void GrantConsent();
    void RevokeConsent();
    void Initialize();
    void LoadAds();
    void ShowInterstitialAd(int sceneId);
    void ShowRewardedAd(int sceneId);
    bool isrewardloaded(int sceneId);
    void ShowBanner(int sceneId);
    void HideBanner();
    bool ShowingBanner() const { return isShowingBanner; }
    void ShowIconAd(engine::Object& _icon, int sceneId);
    void HideIconAd(engine::Object& _icon);
    void ShowNativeAd(int sceneId, engine::Ref<engine::Object> registerObject,
                      engine::Ref<engine::ui::Image> adIcon,
                      engine::Ref<engine::ui::Image> adChoices,
                      engine::Ref<engine::ui::Text> adHeadline,
                      engine::Ref<engine::ui::Text> adCallToAction);
    void HideNativeAd();
    void ShowRewardedInterstitialAd();
    int SceneId() const { return sceneId; }

    // Whether the scene-load subscription is in place (one per process's live core).
    bool subscribed_to_scene_loads() const { return scene_subscription_ != 0; }

private:
    void DefaultConsent();
    void InitKorvale();
    void InitializeAds();
    void OnSceneLoaded();
    // The request guard; true when the request may go on.
    bool guard(int sceneId);
    void loadrewardedintersitial();
    void adLoadCallback(std::shared_ptr<gads::RewardedInterstitialAd> ad,
                        const gads::AdError* error);
    void userEarnedRewardCallback();
    void HandleAdDidDismiss();
    engine::Routine waitingforcompleting();
    void remove_relays();
    static AdSequence* config() { return AdSequence::Instance(); }

    int sceneId = 0;
    bool is_reward_loaded = false;
    BannerBase* bannerAdNetwork = nullptr;
    bool isShowingBanner = false;
    NativeBase* nativeAdNetwork = nullptr;

    bool owns_instance_ = false;
    std::uint64_t scene_subscription_ = 0;
    engine::World* subscribed_world_ = nullptr;
    CallbackList::Id relay_loaded_ = 0, relay_completed_ = 0, relay_skipped_ = 0;
    struct IconListener {
        engine::Ref<engine::ui::Button> button;
        engine::Signal<>::Id id;
    };
    std::vector<IconListener> icon_listeners_;

    static inline const engine::ProcessReset reset_{[] { Instance = nullptr; }};
};

}  // namespace Korvale
