#include "admediation/adapters/nimbo/nimbo_rewarded.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/nimbo/nimbo_start.h"
#include "admediation/core/logs.h"
#include "platform/nimbo/nimbo.h"

namespace Korvale::Adpater::NimboAds {

namespace items = adapter_log_items;

void NimboRewarded::Initialize(const std::string& /*id*/, const std::string& appId,
                               NetworkType::Consent consent) {
    nimbo::add_listener(*this);
    start_nimbo(appId, consent);
    placementID = adapter_nimbo_ids().RewardedPlacementID;
}

void NimboRewarded::LoadAd() {
    nimbo::load(placementID);
}

void NimboRewarded::ShowAd() {
    if (!isAdLoaded() || _isShowing) return;
    _isShowing = true;
    nimbo::show(placementID);
}

void NimboRewarded::OnNimboAdsReady(const std::string& placementId) {
    if (placementId != placementID) return;
    _isAdLoaded = true;
    OnAdLoaded.raise();
    Logs::ShowLog(items::nimbo_rewarded_available, "NimboAds Rewarded Ad Available", LogType::Log);
}

void NimboRewarded::OnNimboAdsDidError(const std::string& message) {
    Logs::ShowLog(items::nimbo_rewarded_error, "NimboAds Rewarded Ad Error: " + message,
                  LogType::Log);
}

// Only the outcome of a show of ours counts, once: a skipped interstitial is no skipped
// reward, and a repeated report of one watched ad grants nothing more.
void NimboRewarded::OnNimboAdsDidFinish(const std::string& placementId,
                                        nimbo::ShowResult showResult) {
    if (placementId != placementID || !_isShowing) return;
    _isShowing = false;
    switch (showResult) {
        case nimbo::ShowResult::Failed:
            // A refused show leaves the ad ready with the SDK.
            Logs::ShowLog(items::nimbo_rewarded_failed, "NimboAds Rewarded Ad Failed to Complete",
                          LogType::Log);
            break;
        case nimbo::ShowResult::Skipped:
            // The skipped ad is used up: load the next one as after a watched ad.
            _isAdLoaded = false;
            LoadAd();
            OnAdSkipped.raise();
            Logs::ShowLog(items::nimbo_rewarded_skipped, "NimboAds Rewarded Ad Skipped",
                          LogType::Log);
            break;
        case nimbo::ShowResult::Finished:
            _isAdLoaded = false;
            LoadAd();
            OnAdCompleted.raise();
            Logs::ShowLog(items::nimbo_rewarded_completed, "NimboAds Rewarded Ad Completed",
                          LogType::Log);
            break;
    }
}

}  // namespace Korvale::Adpater::NimboAds
