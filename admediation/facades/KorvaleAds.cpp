/*
 * Drives rewarded ads through the shared mediation core along two paths. Button taps put one
 * lasting handler on the core's reward list, and a reward runs it to show the text and take it off
 * again. A screen's request instead registers its own reward and skip listeners, and the per-frame
 * watch settles whatever they leave open. Both paths play the ad of the current index, and the
 * core is looked up afresh on each use because it may be gone.
 */
#include "admediation/facades/KorvaleAds.h"

#include <string>

#include "admediation/core/KorvaleAdsMediation.h"
#include "engine/application.h"
#include "engine/world.h"
#include "platform/adsim/presenter.h"

using Korvale::KorvaleAdsMediation;

void KorvaleAds::on_enable() {
    call_later("inilization", 0.2);
}

void KorvaleAds::inilization() {
    if (!KorvaleAdsMediation::Instance) return;
    KorvaleAdsMediation::Instance->Initialize();
    KorvaleAdsMediation::Instance->LoadAds();
    if (indextxt) indextxt->text = std::to_string(index);
    // Stays off until on_frame sees an initialized core, which from then on sets it every frame.
    if (rewrdbtn) rewrdbtn->interactable = false;
}

namespace {
// How long after its panel went a requested ad may still report: the Google adapter tells a
// skip 0.2 s after the close, rewards come the frame after.
constexpr double kResultWait = 1.0;
}  // namespace

void KorvaleAds::on_frame() {
    // Comes before the core and button checks, so an open request still ends when either is
    // missing.
    if (request_done_) watch_request();
    KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get();
    if (!core || !core->isInitialized || !rewrdbtn) return;
    rewrdbtn->interactable = core->isrewardloaded(index) ||
                             engine::app().reachability() != engine::Reachability::NotReachable;
}

void KorvaleAds::on_destroy() {
    remove_handler();
    if (KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get()) {
        core->OnRewardedAdCompleted.remove(request_reward_);
        core->OnAdSkipped.remove(request_skip_);
    }
}

void KorvaleAds::ShowRewardedFor(std::function<void(RewardedResult)> done) {
    KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get();
    if (!core || !core->isInitialized || request_done_ || adsim::presenter().showing()) {
        done(RewardedResult::Unavailable);
        return;
    }
    request_done_ = std::move(done);
    // Negative means the panel has not yet been seen gone.
    request_closed_at_ = -1;
    request_earned_ = false;
    // The listeners sit on the core's lists, so each tests this reference before touching the
    // panel.
    const engine::Ref<KorvaleAds> self(this);
    request_reward_ = core->OnRewardedAdCompleted.add([self] {
        if (!self) return;
        self->request_earned_ = true;
        // A reward that arrives while the ad is still up is only noted here; watch_request hands
        // it on once the ad has gone.
        if (!adsim::presenter().showing()) self->finish_request(RewardedResult::Rewarded);
    });
    request_skip_ = core->OnAdSkipped.add([self] {
        if (self) self->finish_request(RewardedResult::Skipped);
    });
    core->ShowRewardedAd(index);
    // Every network puts its panel up at once or refuses the show.
    if (request_done_ && !adsim::presenter().showing()) finish_request(RewardedResult::Unavailable);
}

void KorvaleAds::watch_request() {
    const double now = world().time().real_time();
    if (adsim::presenter().showing()) {
        request_closed_at_ = -1;
    } else if (request_earned_) {
        finish_request(RewardedResult::Rewarded);
    } else if (request_closed_at_ < 0) {
        // Starts the wait: if the panel is first seen gone at 10.0 s and nothing is reported, the
        // first frame after 11.0 s ends the request as Skipped.
        request_closed_at_ = now;
    } else if (now - request_closed_at_ > kResultWait) {
        finish_request(RewardedResult::Skipped);
    }
}

void KorvaleAds::finish_request(RewardedResult result) {
    // Several paths can end the same request; the first one wins and later calls do nothing.
    if (!request_done_) return;
    if (KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get()) {
        core->OnRewardedAdCompleted.remove(request_reward_);
        core->OnAdSkipped.remove(request_skip_);
    }
    request_reward_ = request_skip_ = 0;
    request_earned_ = false;
    // Cleared first: `done` may ask for the next ad.
    auto done = std::move(request_done_);
    // A moved-from std::function has no guaranteed state, and emptiness is what marks that no
    // request is open.
    request_done_ = nullptr;
    done(result);
}

// One handler however often the button is tapped: a single reward runs it once.
void KorvaleAds::add_handler() {
    KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get();
    // A nonzero id alone is not enough: if the core's list no longer holds it, the handler is
    // added again.
    if (!core || (handler_ && core->OnRewardedAdCompleted.contains(handler_))) return;
    handler_ = core->OnRewardedAdCompleted.add([self = engine::Ref<KorvaleAds>(this)] {
        if (self) self->OnRewardedCompleted();
    });
}

void KorvaleAds::remove_handler() {
    if (KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get(); core && handler_)
        core->OnRewardedAdCompleted.remove(handler_);
    handler_ = 0;
}

// The argument is ignored; the panel's own index picks the ad.
void KorvaleAds::ShowRewarded(int) {
    if (!KorvaleAdsMediation::Instance) return;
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
    // From index 0 and is_pressed false, successive calls give 1, 0, 1.
    index = is_pressed ? 0 : 1;
    if (indextxt) indextxt->text = std::to_string(index);
    is_pressed = !is_pressed;
}

void KorvaleAds::HideBanner() {
    if (KorvaleAdsMediation::Instance) KorvaleAdsMediation::Instance->HideBanner();
}

void KorvaleAds::HideNativeAd() {
    if (nativeAd) nativeAd->set_active(false);
}
