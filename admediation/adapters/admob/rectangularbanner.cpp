/*
 * Shows a banner for as long as its scene object is enabled. Enabling turns the scene's style into
 * an SDK size, then builds a view and requests an ad, which is shown once loaded. Disabling or
 * destroying the component removes the view.
 */
#include "admediation/adapters/admob/rectangularbanner.h"

#include "admediation/adapters/adapters_log_items.h"
#include "admediation/config/ad_sequence.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "platform/gads/gads.h"

void Rectangularbanner::on_enable() {
    // Goes first, because the view takes its size when it is built.
    setBannerSize();
    RequestBannerAd();
}

void Rectangularbanner::setBannerSize() {
    switch (bannerstyle) {
        case adsize::mediumbanner:
            bannerSize = gads::kMediumRectangle;
            break;
        case adsize::smartbanner:
            bannerSize = gads::kSmartBanner;
            break;
        case adsize::banner:
            bannerSize = gads::kBanner;
            break;
    }
}

void Rectangularbanner::RequestBannerAd() {
    const Korvale::AdSequence* config = Korvale::AdSequence::Instance();
    // Returns before the old view is touched, so without a configuration a banner already up
    // stays.
    if (!config) return;
    bannerid = config->TestMode ? gads::kTestBannerId : config->adIds.admobIds.Banner;
    // RequestBannerAd can also be called by itself, with a banner still up.
    DestroyBannerAd();
    adBanner = std::make_unique<gads::BannerView>(bannerid, bannerSize, bannerposition);
    adBanner->loaded().connect([this] { HandleOnAdLoaded(); });
    adBanner->load(gads::AdRequest::Builder().build());
}

void Rectangularbanner::HandleOnAdLoaded() {
    adBanner->show();
    engine::log().write(Korvale::adapter_log_items::rectangular_banner_shown,
                        "Rectangular banner load and show");
}

void Rectangularbanner::DestroyBannerAd() {
    // Makes a repeated call harmless, as when a disable is followed by a destroy.
    if (!adBanner) return;
    adBanner->destroy();
    adBanner.reset();
}

namespace Korvale {
void register_adapter_components() {
    engine::register_component<Rectangularbanner>("Rectangularbanner");
}
}  // namespace Korvale
