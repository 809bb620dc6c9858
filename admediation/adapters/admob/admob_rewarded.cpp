/*
 * Takes a rewarded ad from its request to one outcome, a reward or a skip. ShowAd opens a cycle,
 * the reward handler raises OnAdCompleted at once, and the close handler requests the next ad and
 * posts a delayed check, waitingtime, which ends the cycle. _isShowing spans the whole cycle,
 * checkSkipped notes that the reward came, and _isClosed keeps a repeated close from posting a
 * second check. The delay is there because the reward may be reported after the close.
 */
#include "admediation/adapters/admob/admob_rewarded.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/admob/admob_request.h"
#include "admediation/core/logs.h"
#include "platform/adsim/dispatcher.h"
#include "platform/gads/gads.h"

namespace Korvale::Adpater::Admob {

namespace items = adapter_log_items;

void AdmobRewarded::Initialize(const std::string& id, const std::string& /*appId*/,
                               NetworkType::Consent consent) {
    gads::initialize([](const gads::InitializationStatus&) {});
    const bool test = adapter_test_mode();
    Logs::ShowLog(
        items::admob_rewarded_mode,
        test ? "Admob Rewarded Video with TestMode : " : "Admob Rewarded Video with LiveAdsMode : ",
        LogType::Log);
    rewardedAd = std::make_unique<gads::RewardedAd>(test ? gads::kTestRewardedId : id);
    Adconsent = consent;
    // A new SDK object starts with no ad, so what the flags say about the old one is reset.
    _isAdLoaded = false;
    _isShowing = false;
    checkSkipped = false;
    rewardedAd->loaded().connect([this] { HandleRewardedAdLoaded(); });
    rewardedAd->failed_to_load().connect(
        [this](const gads::AdError&) { HandleRewardedAdFailedToLoad(); });
    rewardedAd->opening().connect([this] { HandleRewardedAdOpening(); });
    rewardedAd->failed_to_show().connect(
        [this](const gads::AdError&) { HandleRewardedAdFailedToShow(); });
    rewardedAd->user_earned_reward().connect(
        [this](const gads::Reward&) { HandleUserEarnedReward(); });
    rewardedAd->closed().connect([this] { HandleRewardedAdClosed(); });
}

gads::AdRequest AdmobRewarded::SetConsent(NetworkType::Consent consent) const {
    return admob_request(consent);
}

void AdmobRewarded::LoadAd() {
    if (rewardedAd) rewardedAd->load(SetConsent(Adconsent));
}

void AdmobRewarded::ShowAd() {
    if (!isAdLoaded() || _isShowing || !rewardedAd) return;
    _isShowing = true;
    // Each show starts with the close not yet seen; left true from the previous ad, it would stop
    // the skip check from being posted.
    _isClosed = false;
    rewardedAd->show();
}

void AdmobRewarded::HandleRewardedAdLoaded() {
    _isAdLoaded = true;
    // Raised after the flag is set, so a handler that calls ShowAd straight away passes the
    // isAdLoaded() check.
    OnAdLoaded.raise();
    Logs::ShowLog(items::admob_rewarded_loaded, "Admob Rewarded Video Loaded", LogType::Log);
}

void AdmobRewarded::HandleRewardedAdFailedToLoad() {
    Logs::ShowLog(items::admob_rewarded_load_failed, "Admob Rewarded Video fail to load",
                  LogType::Log);
}

// A shown ad is used up whether or not it is watched to the end.
void AdmobRewarded::HandleRewardedAdOpening() {
    _isAdLoaded = false;
    Logs::ShowLog(items::admob_rewarded_opened, "Admob Rewarded Video opened", LogType::Log);
}

void AdmobRewarded::HandleRewardedAdFailedToShow() {
    // A refusal ends the cycle without an outcome. _isAdLoaded is left alone, so the ad can be
    // requested for show again.
    _isShowing = false;
    Logs::ShowLog(items::admob_rewarded_show_failed, "Admob Rewarded Video fail to show",
                  LogType::Log);
}

void AdmobRewarded::HandleUserEarnedReward() {
    if (!_isShowing || checkSkipped) return;  // one reward per shown ad
    _isAdLoaded = false;
    // Set before the callbacks run, so a second reward event arriving during them is turned away
    // above.
    checkSkipped = true;
    OnAdCompleted.raise();
    Logs::ShowLog(items::admob_rewarded_reward, "Admob Rewarded Video giving reward", LogType::Log);
}

void AdmobRewarded::HandleRewardedAdClosed() {
    // Comes before the guard, so any close asks for the next ad. That ad may load during the wait,
    // but ShowAd refuses it until waitingtime has cleared _isShowing.
    LoadAd();
    Logs::ShowLog(items::admob_rewarded_closed, "Admob Rewarded Video Closed", LogType::Log);
    if (!_isShowing || _isClosed) return;  // one outcome per shown ad
    _isClosed = true;
    // With a delay of 0.2, a close at 10.0 s is checked at about 10.2 s: a reward at 10.1 s has
    // set checkSkipped by then and no skip is raised. The task captures this, which may be gone
    // when it runs, so it first tests the weak pointer.
    adsim::dispatcher().post(skipCheckDelay, [this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.expired()) waitingtime();
    });
}

void AdmobRewarded::waitingtime() {
    // Cleared before OnAdSkipped is raised, so a handler may start the next show at once.
    _isShowing = false;
    // Despite its name, true means the reward was given: the flag is reset for the next ad, and
    // only the other case is a skip.
    if (checkSkipped)
        checkSkipped = false;
    else
        OnAdSkipped.raise();
}

}  // namespace Korvale::Adpater::Admob
