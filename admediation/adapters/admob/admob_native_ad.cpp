/*
 * Fetches a native ad and draws it into widgets the game hands over. Initialize builds the loader
 * and connects its signals; LoadAd remembers the widgets and sends a request; the loaded handler
 * fills in the pictures and texts, registers their objects with the ad and switches the holding
 * object on. _isRequested links these steps: LoadAd sets it, and an arrival, a failure or HideAd
 * clears it. An ad that arrives while it is false is dropped.
 */
#include "admediation/adapters/admob/admob_native_ad.h"

#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/admob/admob_request.h"
#include "admediation/core/logs.h"
#include "platform/gads/gads.h"

namespace Korvale::Adpater::Admob {

namespace items = adapter_log_items;

// The configured native id is used in test mode too; its default is the sample unit.
void AdmobNativeAd::Initialize(const std::string& id, const std::string& /*appId*/,
                               NetworkType::Consent consent) {
    gads::initialize([](const gads::InitializationStatus&) {});
    Adconsent = consent;
    // The assignment replaces the whole loader, so the signals are connected after it, on the
    // loader that will be used.
    adLoader = gads::AdLoader::Builder(id).for_unified_native_ad().build();
    adLoader.native_ad_loaded().connect(
        [this](const gads::NativeAdEventArgs& args) { AdmobNativeAdLoaded(args); });
    adLoader.failed_to_load().connect([this](const gads::AdError&) { AdmobNativeAdFailed(); });
    adLoader.clicked().connect([this] { AdmobNativeAdClicked(); });
    adLoader.impression().connect([this] { AdmobNativeAdImpression(); });
    _isInitialized = true;
}

gads::AdRequest AdmobNativeAd::SetConsent(NetworkType::Consent consent) const {
    return admob_request(consent);
}

void AdmobNativeAd::LoadAd(engine::Ref<engine::Object> registerObject_,
                           engine::Ref<engine::ui::Image> adIcon_,
                           engine::Ref<engine::ui::Image> adChoices_,
                           engine::Ref<engine::ui::Text> adHeadline_,
                           engine::Ref<engine::ui::Text> adCallToAction_) {
    registerObject = std::move(registerObject_);
    adIcon = std::move(adIcon_);
    adChoices = std::move(adChoices_);
    adHeadline = std::move(adHeadline_);
    adCallToAction = std::move(adCallToAction_);
    // The widgets are stored before this check, so HideAd can switch the holding object off even
    // if Initialize has not run.
    if (!_isInitialized) return;
    // Has to be true before load, as the loaded handler ignores an ad nobody is waiting for. It is
    // one flag and not a count: after two LoadAd calls in a row, the first ad to arrive is drawn
    // into the widgets of the second call and clears the flag, and another one arriving after it
    // is dropped.
    _isRequested = true;
    adLoader.load(SetConsent(Adconsent));
    Logs::ShowLog(items::admob_native_loading, "Loading Admob Native Ad", LogType::Log);
}

// Widgets of a scene that is gone meanwhile are skipped.
void AdmobNativeAd::AdmobNativeAdLoaded(const gads::NativeAdEventArgs& args) {
    if (!_isRequested || !args.native_ad) return;
    _isRequested = false;
    Logs::ShowLog(items::admob_native_loaded, "Admob Native Ad Loaded", LogType::Log);
    // Holding the ad here keeps it alive after the event arguments are gone, while the widgets
    // show its content.
    nativeAd = args.native_ad;
    if (auto* icon = adIcon.get()) icon->picture = nativeAd->icon_texture();
    if (auto* choices = adChoices.get()) choices->picture = nativeAd->ad_choices_logo_texture();
    if (auto* headline = adHeadline.get()) headline->text = nativeAd->headline_text();
    if (auto* cta = adCallToAction.get()) cta->text = nativeAd->call_to_action_text();
    // Registering tells the ad which game object carries which part of it. Each reference is
    // looked up again and checked by itself, so a missing icon does not keep the headline from
    // being registered.
    if (auto* icon = adIcon.get()) nativeAd->register_icon_view(&icon->object());
    if (auto* choices = adChoices.get())
        nativeAd->register_ad_choices_logo_view(&choices->object());
    if (auto* headline = adHeadline.get()) nativeAd->register_headline_view(&headline->object());
    if (auto* cta = adCallToAction.get()) nativeAd->register_call_to_action_view(&cta->object());
    engine::Object* shown = registerObject.get();
    // With the holding object gone there is nothing to switch on, so the showing item is not
    // logged, though ad() already returns the new ad.
    if (!shown) return;
    shown->set_active(true);
    Logs::ShowLog(items::admob_native_showing, "Showing Admob Native Ad", LogType::Log);
}

void AdmobNativeAd::AdmobNativeAdFailed() {
    _isRequested = false;
    Logs::ShowLog(items::admob_native_load_failed, "Admob Native Ad Failed to Load", LogType::Log);
}

void AdmobNativeAd::AdmobNativeAdClicked() {
    Logs::ShowLog(items::admob_native_clicked, "Admob Native Ad clicked", LogType::Log);
}

void AdmobNativeAd::AdmobNativeAdImpression() {
    Logs::ShowLog(items::admob_native_impression, "Admob Native Ad Impression", LogType::Log);
}

void AdmobNativeAd::HideAd() {
    // Only the request is withdrawn: nativeAd and the widget references stay, so ad() still
    // returns the ad drawn last.
    _isRequested = false;
    if (auto* shown = registerObject.get()) shown->set_active(false);
    Logs::ShowLog(items::admob_native_hidden, "Hiding Admob Native Ad", LogType::Log);
}

}  // namespace Korvale::Adpater::Admob
