/*
 * Puts a Google banner on screen as soon as it has loaded and takes it down on request. Initialize
 * stores the unit id and the consent, and LoadAd builds a new view from them, connects its signals
 * and sends the request, so Initialize has to come first. The loaded handler then shows the view,
 * and HideAd ends it. Since LoadAd begins with HideAd, bannerView holds the latest view or
 * nothing.
 */
#include "admediation/adapters/admob/admob_banner.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/admob/admob_request.h"
#include "admediation/core/logs.h"
#include "platform/gads/gads.h"

namespace Korvale::Adpater::Admob {

namespace items = adapter_log_items;

void AdmobBanner::Initialize(const std::string& id, const std::string& /*appId*/,
                             NetworkType::Consent consent) {
    // The completion callback is empty because nothing here waits for the SDK to finish starting.
    gads::initialize([](const gads::InitializationStatus&) {});
    Adconsent = consent;
    // The choice between test unit and configured id is made here once, so a change of TestMode
    // reaches the banner only with the next Initialize.
    ID = adapter_test_mode() ? gads::kTestBannerId : id;
}

gads::AdRequest AdmobBanner::SetConsent(NetworkType::Consent consent) const {
    return admob_request(consent);
}

void AdmobBanner::LoadAd(NetworkType::BannerSize bannerSize,
                         NetworkType::BannerPosition bannerPosition) {
    // A view left in place would still show itself when its load completes, and no HideAd
    // could reach it any more.
    HideAd();
    bannerView = std::make_unique<gads::BannerView>(ID, GetAdSize(bannerSize),
                                                    GetAdPosition(bannerPosition));
    // The handlers are connected before load, so no event of this request can be missed.
    bannerView->loaded().connect([this] { HandleOnAdLoaded(); });
    bannerView->failed_to_load().connect(
        [this](const gads::AdError& e) { HandleOnAdFailedToLoad(e); });
    bannerView->opening().connect([this] { HandleOnAdOpened(); });
    bannerView->closed().connect([this] { HandleOnAdClosed(); });
    bannerView->load(SetConsent(Adconsent));
}

void AdmobBanner::HandleOnAdLoaded() {
    // bannerView is set here, because HideAd destroys a view before it lets go of the pointer and
    // a destroyed view raises nothing more.
    bannerView->show();
    Logs::ShowLog(items::admob_banner_loaded, "Admob Banner Loaded and showing Banner",
                  LogType::Log);
}

// The view that failed stays in bannerView and is not asked again; the next LoadAd replaces it.
void AdmobBanner::HandleOnAdFailedToLoad(const gads::AdError& e) {
    Logs::ShowLog(items::admob_banner_load_failed,
                  "Admob Banner failed to load with error: " + e.message, LogType::Log);
}

void AdmobBanner::HandleOnAdOpened() {
    Logs::ShowLog(items::admob_banner_opened, "Admob Banner Opened", LogType::Log);
}

void AdmobBanner::HandleOnAdClosed() {
    Logs::ShowLog(items::admob_banner_closed, "Admob Banner Closed", LogType::Log);
}

// Destroying the view drops its handlers and every event still on its way.
void AdmobBanner::HideAd() {
    // The first LoadAd comes through here with no view yet.
    if (!bannerView) return;
    bannerView->hide();
    bannerView->destroy();
    bannerView.reset();
}

// Any size other than SmartBanner gets the standard banner.
gads::AdSize AdmobBanner::GetAdSize(NetworkType::BannerSize bannerSize) const {
    return bannerSize == NetworkType::BannerSize::SmartBanner ? gads::kSmartBanner : gads::kBanner;
}

gads::AdPosition AdmobBanner::GetAdPosition(NetworkType::BannerPosition bannerPosition) const {
    using P = NetworkType::BannerPosition;
    switch (bannerPosition) {
        case P::Top_Center:
            return gads::AdPosition::Top;
        case P::Top_Right:
            return gads::AdPosition::TopRight;
        case P::Top_Left:
            return gads::AdPosition::TopLeft;
        case P::Bottom_Center:
            return gads::AdPosition::Bottom;
        case P::Bottom_Right:
            return gads::AdPosition::BottomRight;
        case P::Bottom_Left:
            return gads::AdPosition::BottomLeft;
    }
    // Reached only by a value that matches no case above, such as a number cast to the enum.
    // Without a default label, the compiler can still warn when a new position is left out of the
    // switch.
    return gads::AdPosition::Top;
}

}  // namespace Korvale::Adpater::Admob
