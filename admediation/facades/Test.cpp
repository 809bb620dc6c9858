/*
 * Forwards calls from a test screen to the core and switches the screen's objects on and off. Two
 * callbacks registered at start drive the rewarded button: a loaded ad shows it, a completed one
 * hides it and logs the reward. Icon and native ads are shown by activating their objects, not by
 * calling the core from here.
 */
#include "admediation/facades/Test.h"

#include "admediation/core/KorvaleAdsMediation.h"
#include "admediation/core/core_log_items.h"

using Korvale::KorvaleAdsMediation;

namespace {
KorvaleAdsMediation* core() {
    return KorvaleAdsMediation::Instance.get();
}
// An object that was not assigned is skipped, so each of them is optional.
void set_active(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->set_active(on);
}
}  // namespace

void Test::on_start() {
    set_active(rewardedButton, false);
    // This is the only place that subscribes: with no core at this moment, the rewarded button
    // stays hidden even if a core appears later.
    if (KorvaleAdsMediation* c = core()) {
        // The callbacks hold a Ref and check it, so one that outlives this component does nothing.
        const engine::Ref<Test> self(this);
        completed_ = c->OnRewardedAdCompleted.add([self] {
            if (self) self->OnRewardedCompleted();
        });
        loaded_ = c->OnRewardedAdLoaded.add([self] {
            if (self) self->OnRewardedAdLoaded();
        });
    }
    set_active(iconAd, false);
    set_active(nativeAd, false);
}

void Test::on_destroy() {
    if (KorvaleAdsMediation* c = core()) {
        // The ids saved at start take off exactly this component's two callbacks and leave other
        // listeners in place.
        c->OnRewardedAdCompleted.remove(completed_);
        c->OnRewardedAdLoaded.remove(loaded_);
    }
}

void Test::OnRewardedAdLoaded() {
    set_active(rewardedButton, true);
}

void Test::OnRewardedCompleted() {
    set_active(rewardedButton, false);
    engine::log().write(Korvale::log_items::korvale_test_reward,
                        "<color=green>Rewarded Completed Give Reward to user</color>");
}

void Test::GrantConsent() {
    if (core()) core()->GrantConsent();
}
void Test::RevokeConsent() {
    if (core()) core()->RevokeConsent();
}
void Test::InitializeKorvale() {
    if (core()) core()->Initialize();
}
void Test::LoadAds() {
    if (core()) core()->LoadAds();
}
void Test::ShowAds() {
    if (core()) core()->ShowInterstitialAd(SequenceID);
}
void Test::ShowRewardedAds() {
    if (core()) core()->ShowRewardedAd(SequenceID);
}
void Test::ShowBanner() {
    if (core()) core()->ShowBanner(SequenceID);
}
void Test::HideBanner() {
    if (core()) core()->HideBanner();
}
void Test::ShowIconAd() {
    set_active(iconAd, true);
}
void Test::HideIconAd() {
    set_active(iconAd, false);
}
void Test::ShowNativeAd() {
    set_active(nativeAd, true);
}
void Test::HideNativeAd() {
    set_active(nativeAd, false);
}

// Stores the index first, since later show calls read SequenceID when they are made. The banner,
// icon and native ad are hidden and ads reloaded, but nothing is shown again until its own show
// call.
void Test::UpdateSequenceID(int index) {
    SequenceID = index;
    HideBanner();
    LoadAds();
    HideIconAd();
    HideNativeAd();
}
