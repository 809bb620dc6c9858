#include "admediation/adapters/admob/admob_interstitial.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/admob/admob_request.h"
#include "admediation/core/logs.h"
#include "platform/gads/gads.h"

namespace Korvale::Adpater::Admob {

namespace items = adapter_log_items;

void AdmobInterstitial::Initialize(const std::string& id, const std::string& /*appId*/,
                                   NetworkType::Consent consent) {
    gads::initialize([](const gads::InitializationStatus&) {});
    const bool test = adapter_test_mode();
    Logs::ShowLog(items::admob_interstitial_mode,
                  test ? "Admob Interstitial Video with TestMode : "
                       : "Admob Interstitial Video with LiveAdsMode : ",
                  LogType::Log);
    // Signals live on the object, so the handlers go with it.
    interstitial = std::make_unique<gads::InterstitialAd>(test ? gads::kTestInterstitialId : id);
    Adconsent = consent;
    // Initialize may run again and replace the object, so the flags of the old ad must not carry
    // over: a leftover _isShowing would make ShowAd return early.
    _isAdLoaded = false;
    _isShowing = false;
    interstitial->loaded().connect([this] { HandleOnAdLoaded(); });
    interstitial->failed_to_load().connect(
        [this](const gads::AdError&) { HandleOnAdFailedToLoad(); });
    interstitial->opening().connect([this] { HandleOnAdOpened(); });
    interstitial->failed_to_show().connect(
        [this](const gads::AdError&) { HandleOnAdFailedToShow(); });
    interstitial->closed().connect([this] { HandleOnAdClosed(); });
}

gads::AdRequest AdmobInterstitial::SetConsent(NetworkType::Consent consent) const {
    return admob_request(consent);
}

void AdmobInterstitial::LoadAd() {
    if (interstitial) interstitial->load(SetConsent(Adconsent));
}

void AdmobInterstitial::ShowAd() {
    // _isAdLoaded stays true until the opening event, so _isShowing is what stops a second call
    // between the show request and that event.
    if (!isAdLoaded() || _isShowing || !interstitial) return;
    // Set before show(), so that a refusal reported from inside the call clears the flag and is
    // not overwritten afterwards.
    _isShowing = true;
    interstitial->show();
}

void AdmobInterstitial::HandleOnAdLoaded() {
    _isAdLoaded = true;
    Logs::ShowLog(items::admob_interstitial_loaded, "Admob Interstitial Ad Loaded", LogType::Log);
}

void AdmobInterstitial::HandleOnAdFailedToLoad() {
    // No flag changes and no new request is sent, so the next attempt has to come from a caller of
    // LoadAd.
    Logs::ShowLog(items::admob_interstitial_load_failed, "Admob Interstitial Ad fail to load",
                  LogType::Log);
}

void AdmobInterstitial::HandleOnAdOpened() {
    _isAdLoaded = false;
    Logs::ShowLog(items::admob_interstitial_shown, "Admob Interstitial Ad Shown", LogType::Log);
}

// A refused show (another ad on screen) leaves the ad loaded for a later request.
void AdmobInterstitial::HandleOnAdFailedToShow() {
    _isShowing = false;
    Logs::ShowLog(items::admob_interstitial_show_failed, "Admob Interstitial Ad fail to show",
                  LogType::Log);
}

// Destroying the shown ad also drops one loaded meanwhile (a scene load reloads while the ad is
// up), so the adapter is not loaded again until the next load answers.
void AdmobInterstitial::HandleOnAdClosed() {
    _isShowing = false;
    _isAdLoaded = false;
    interstitial->destroy();
    LoadAd();
    Logs::ShowLog(items::admob_interstitial_closed, "Admob Interstitial Ad Closed", LogType::Log);
}

}  // namespace Korvale::Adpater::Admob
