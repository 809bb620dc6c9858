/*
 * Loads and shows interstitials for one Nimbo placement and follows them as an SDK listener. No
 * ready flag is kept here: ShowAd relies on isAdLoaded, which asks the SDK each time. The listener
 * also hears of other placements, so ready and finish reports are first compared with placementID.
 * A skipped or finished show requests the next ad by itself.
 */
#include "admediation/adapters/nimbo/nimbo_interstitial.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/nimbo/nimbo_start.h"
#include "admediation/core/logs.h"
#include "platform/nimbo/nimbo.h"

namespace Korvale::Adpater::NimboAds {

namespace items = adapter_log_items;

void NimboInterstitial::Initialize(const std::string& /*id*/, const std::string& appId,
                                   NetworkType::Consent consent) {
    // Done here and not in start_nimbo, which returns early once another Nimbo adapter has started
    // the service; this adapter would then never be registered.
    nimbo::add_listener(*this);
    start_nimbo(appId, consent);
    placementID = adapter_nimbo_ids().InterstitialPlacementID;
}

void NimboInterstitial::LoadAd() {
    nimbo::load(placementID);
}

bool NimboInterstitial::isAdLoaded() {
    // Each call writes a log line, including the one ShowAd makes before showing.
    Logs::ShowLog(items::nimbo_interstitial_ready_query,
                  nimbo::is_ready(placementID) ? "Nimbo Ads Interstitial Loaded"
                                               : "Nimbo Ads Interstitial not Loaded",
                  LogType::Log);
    return nimbo::is_ready(placementID);
}

void NimboInterstitial::ShowAd() {
    if (isAdLoaded()) nimbo::show(placementID);
}

void NimboInterstitial::OnNimboAdsReady(const std::string& placementId) {
    if (placementId == placementID)
        Logs::ShowLog(items::nimbo_interstitial_available, "NimboAds Interstitial Ad Available",
                      LogType::Log);
}

// Outcomes of other placements (the rewarded one) are not ours to act on.
void NimboInterstitial::OnNimboAdsDidFinish(const std::string& placementId,
                                            nimbo::ShowResult showResult) {
    if (placementId != placementID) return;
    switch (showResult) {
        // A failed show requests no new ad, unlike the two outcomes below, where the ad has been
        // used up.
        case nimbo::ShowResult::Failed:
            Logs::ShowLog(items::nimbo_interstitial_failed,
                          "NimboAds Interstitial Ad Failed to Complete", LogType::Log);
            break;
        case nimbo::ShowResult::Skipped:
            LoadAd();
            Logs::ShowLog(items::nimbo_interstitial_skipped, "NimboAds Interstitial Ad Skipped",
                          LogType::Log);
            break;
        case nimbo::ShowResult::Finished:
            LoadAd();
            Logs::ShowLog(items::nimbo_interstitial_completed, "NimboAds Interstitial Ad Completed",
                          LogType::Log);
            break;
    }
}

}  // namespace Korvale::Adpater::NimboAds
