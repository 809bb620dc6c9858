/*
 * Runs a rewarded-ad panel on top of the core. Enabling it schedules a delayed start that
 * initializes the core and then loads ads, after which each frame sets the button's state. A show
 * request first puts a handler on the core's completion list; when the reward arrives, that
 * handler shows the text and takes itself off again.
 */
#include "admediation/facades/KorvaleAds.h"

#include <string>

#include "admediation/core/KorvaleAdsMediation.h"
#include "engine/application.h"

using Korvale::KorvaleAdsMediation;

void KorvaleAds::on_enable() {
    // The method is looked up by the name given in describe(), so a rename has to change both
    // strings.
    call_later("inilization", 0.2);
}

void KorvaleAds::inilization() {
    if (!KorvaleAdsMediation::Instance) return;
    KorvaleAdsMediation::Instance->Initialize();
    KorvaleAdsMediation::Instance->LoadAds();
    if (indextxt) indextxt->text = std::to_string(index);
    if (rewrdbtn) rewrdbtn->interactable = false;
}

void KorvaleAds::on_frame() {
    KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get();
    // Until the core is initialized the button keeps the state it already has.
    if (!core || !core->isInitialized || !rewrdbtn) return;
    rewrdbtn->interactable = core->isrewardloaded(index) ||
                             engine::app().reachability() != engine::Reachability::NotReachable;
}

void KorvaleAds::on_destroy() {
    remove_handler();
}

// One handler however often the button is tapped: a single reward runs it once.
void KorvaleAds::add_handler() {
    KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get();
    // A nonzero handler_ is not enough: the id must still be on the current core's list, otherwise
    // the handler is added anew.
    if (!core || (handler_ && core->OnRewardedAdCompleted.contains(handler_))) return;
    // Captures a Ref instead of a bare this, so a reward that arrives after the panel is gone does
    // nothing.
    handler_ = core->OnRewardedAdCompleted.add([self = engine::Ref<KorvaleAds>(this)] {
        if (self) self->OnRewardedCompleted();
    });
}

void KorvaleAds::remove_handler() {
    if (KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get(); core && handler_)
        core->OnRewardedAdCompleted.remove(handler_);
    // Cleared even when there is no core, because waiting_for_reward() reads only this id.
    handler_ = 0;
}

void KorvaleAds::ShowRewarded(int) {
    if (!KorvaleAdsMediation::Instance) return;
    // Added before the show call, so a completion raised during that call is not missed. The int
    // argument is ignored; index decides.
    add_handler();
    KorvaleAdsMediation::Instance->ShowRewardedAd(index);
}

void KorvaleAds::OnRewardedCompleted() {
    if (rewardedText) rewardedText->text = "Congrats! Rewarded Video completed.";
    call_later("DisableRewardedText", 2);
    remove_handler();
}

void KorvaleAds::DisableRewardedText() {
    if (rewardedText) rewardedText->text.clear();
}

void KorvaleAds::show_reward_inters() {
    if (!KorvaleAdsMediation::Instance) return;
    add_handler();
    KorvaleAdsMediation::Instance->ShowRewardedInterstitialAd();
}

void KorvaleAds::change_index() {
    // Starting from is_pressed false, successive calls set index to 1, 0, 1 and so on.
    index = is_pressed ? 0 : 1;
    if (indextxt) indextxt->text = std::to_string(index);
    is_pressed = !is_pressed;
}

void KorvaleAds::HideBanner() {
    if (KorvaleAdsMediation::Instance) KorvaleAdsMediation::Instance->HideBanner();
}

void KorvaleAds::HideNativeAd() {
    // Only deactivates the panel's own object; the core is not called.
    if (nativeAd) nativeAd->set_active(false);
}
