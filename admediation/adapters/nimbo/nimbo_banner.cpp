/*
 * Runs the Nimbo banner as a chain of SDK callbacks. Initialize starts the shared service and
 * reads the placement, LoadAd requests the banner, and the load callback calls ShowLoadedBanner,
 * which shows it. The two options objects carry the callbacks and are kept alive by this adapter,
 * so HideAd can cut the chain at either stage by clearing and dropping them.
 */
#include "admediation/adapters/nimbo/nimbo_banner.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/nimbo/nimbo_start.h"
#include "admediation/core/logs.h"
#include "platform/nimbo/nimbo.h"

namespace Korvale::Adpater::NimboAds {

namespace items = adapter_log_items;

void NimboBanner::Initialize(const std::string& /*id*/, const std::string& appId,
                             NetworkType::Consent consent) {
    start_nimbo(appId, consent);
    // The placement comes from the adapter configuration, so the id passed in is ignored.
    placementID = adapter_nimbo_ids().BannerPlacementID;
}

void NimboBanner::LoadAd(NetworkType::BannerSize bannerSize_,
                         NetworkType::BannerPosition bannerPosition_) {
    bannerSize = bannerSize_;
    bannerPosition = bannerPosition_;
    // New options for each load replace those of the previous one; as the SDK holds options
    // weakly, an earlier load still under way can no longer report here.
    bannerLoadOptions = std::make_shared<nimbo::BannerLoadOptions>();
    bannerLoadOptions->error_callback.connect(
        [this](const std::string& message) { BannerLoadErrorCallBack(message); });
    bannerLoadOptions->load_callback = [this] { ShowLoadedBanner(); };
    // Set before the load, because the banner shows itself from the load callback and no later
    // step gives a position.
    nimbo::banner::set_position(GetAdPosition(bannerPosition));
    nimbo::banner::load(placementID, bannerLoadOptions);
}

void NimboBanner::ShowLoadedBanner() {
    Logs::ShowLog(items::nimbo_banner_loaded, "Nimbo Ads Banner load successful", LogType::Log);
    bannerOptions = std::make_shared<nimbo::BannerOptions>();
    bannerOptions->show_callback.connect([this] { BannerShowCallBack(); });
    bannerOptions->hide_callback.connect([this] { BannerHideCallBack(); });
    bannerOptions->click_callback.connect([this] { BannerClickCallBack(); });
    nimbo::banner::show(placementID, bannerOptions);
}

void NimboBanner::BannerShowCallBack() {
    Logs::ShowLog(items::nimbo_banner_shown, "Showing Nimbo Ads Banner", LogType::Log);
}

void NimboBanner::BannerHideCallBack() {
    Logs::ShowLog(items::nimbo_banner_hidden, "Hiding Nimbo Ads Banner", LogType::Log);
}

void NimboBanner::BannerClickCallBack() {
    Logs::ShowLog(items::nimbo_banner_clicked, "Nimbo Ads Banner Clicked", LogType::Log);
}

void NimboBanner::BannerLoadErrorCallBack(const std::string& message) {
    Logs::ShowLog(items::nimbo_banner_load_failed,
                  "Nimbo Ads Banner Failed to load with error:" + message, LogType::Log);
}

void NimboBanner::HideAd() {
    // Either pointer may be null: both are before the first LoadAd, and bannerOptions stays so
    // until a load has succeeded.
    if (bannerLoadOptions) {
        bannerLoadOptions->error_callback.clear();
        bannerLoadOptions->load_callback = nullptr;
    }
    if (bannerOptions) {
        bannerOptions->show_callback.clear();
        bannerOptions->hide_callback.clear();
        bannerOptions->click_callback.clear();
    }
    bannerLoadOptions.reset();
    bannerOptions.reset();
    // Runs even when no options are held. The callbacks are already gone, so this hide does not
    // reach BannerHideCallBack.
    nimbo::banner::hide(true);
}

std::string NimboBanner::GetAdSize(NetworkType::BannerSize /*bannerSize*/) const {
    return "";
}

nimbo::BannerPosition NimboBanner::GetAdPosition(
    NetworkType::BannerPosition bannerPosition_) const {
    using P = NetworkType::BannerPosition;
    switch (bannerPosition_) {
        case P::Top_Center:
            return nimbo::BannerPosition::TopCenter;
        case P::Top_Right:
            return nimbo::BannerPosition::TopRight;
        case P::Top_Left:
            return nimbo::BannerPosition::TopLeft;
        case P::Bottom_Center:
            return nimbo::BannerPosition::BottomCenter;
        case P::Bottom_Right:
            return nimbo::BannerPosition::BottomRight;
        case P::Bottom_Left:
            return nimbo::BannerPosition::BottomLeft;
    }
    // Reached only by a value outside the six cases above, for example one cast from an integer.
    return nimbo::BannerPosition::BottomCenter;
}

}  // namespace Korvale::Adpater::NimboAds
