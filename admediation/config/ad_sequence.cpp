/*
 * Holds the one ad configuration that the other parts ask for and answers authoring checks.
 * Instance() loads it on first use through find_ad_sequence and keeps it; set_instance swaps it
 * and clears the two report flags by which Instance() decides whether to look and log again. The
 * Validate checks hand adapter names to Validator, while validateSequence and validateIconAd read
 * the records of the object they are called on.
 */
#include "admediation/config/ad_sequence.h"

#include <algorithm>

#include "admediation/adapters/validator.h"
#include "admediation/config/ad_sequence_loader.h"
#include "engine/application.h"
#include "engine/process_state.h"

namespace Korvale {

std::shared_ptr<AdSequence> AdSequence::instance;
bool AdSequence::reported_ = false;
bool AdSequence::missing_reported_ = false;

namespace {
const engine::ProcessReset reset_instance{[] { AdSequence::set_instance(nullptr); }};
}  // namespace

// The pointer is borrowed: instance owns the object, so do not keep it across a set_instance call.
AdSequence* AdSequence::Instance() {
    if (instance) return instance.get();
    // Bad content does not mend itself within a process: it is reported once, and the game
    // runs without ads from then on.
    // A missing asset is looked for again on every call, but reported only the first time.
    if (reported_) return nullptr;
    AdSequenceLoad load = find_ad_sequence();
    if (!load.ok()) {
        // First miss: logged, and missing_reported_ is set. Second miss: silent. If a file with
        // bad content then turns up, missing is false, so it is logged and reported_ ends all
        // further loading.
        if (!load.missing || !missing_reported_) report_ad_sequence_failure(load);
        missing_reported_ = missing_reported_ || load.missing;
        reported_ = !load.missing;
        return nullptr;
    }
    instance = std::move(load.config);
    return instance.get();
}

void AdSequence::set_instance(std::shared_ptr<AdSequence> config) {
    instance = std::move(config);
    reported_ = false;
    missing_reported_ = false;
}

bool AdSequence::ValidateAdmob() {
    return Validator::validateScript(KorvaleAdsData::admobNamespace,
                                     KorvaleAdsData::_admobInterstitialClassName);
}
bool AdSequence::ValidateAudienceNetwork() {
    return Validator::validateScript(KorvaleAdsData::audienceNetworkNamespace,
                                     KorvaleAdsData::_audienceNetworkInterstitialClassName);
}
bool AdSequence::ValidateNimboAds() {
    return Validator::validateScript(KorvaleAdsData::nimboNamespace,
                                     KorvaleAdsData::_nimboInterstitialClassName);
}
bool AdSequence::ValidateKorvale() {
    return Validator::validateScript(KorvaleAdsData::korvaleAdsNamespace,
                                     KorvaleAdsData::_korvaleAdsInterstitialClassName);
}

bool AdSequence::validateSequence(KorvaleAdsData::InterstitialAdType interstitialAdType) const {
    return std::any_of(sequence.begin(), sequence.end(), [&](const auto& record) {
        const auto& list = record.interstitial.sequence;
        // A record left at its defaults has an empty list but a failOver of value 0, so it already
        // counts as naming Admob.
        return std::find(list.begin(), list.end(), interstitialAdType) != list.end() ||
               record.interstitial.failOver == interstitialAdType;
    });
}

bool AdSequence::validateIconAd() const {
    return !sequence.empty() && sequence.front().iconAd._enable;
}

void AdSequence::OpenUrl(const std::string& url) {
    engine::app().open_url(url);
}

void AdSequence::GoToDoc() {
    OpenUrl(std::string(docUrl));
}

}  // namespace Korvale
