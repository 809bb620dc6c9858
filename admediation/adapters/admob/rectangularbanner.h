// A scene component that shows a Google banner of its own, outside the mediation core: a new
// request each time it is enabled, removed when it is disabled or destroyed. It ignores
// hideAds and the consent (a plain request). Depends on the Google SDK stand-in, the ad
// configuration and the engine's components.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "platform/gads/banner_view.h"

class Rectangularbanner : public engine::Component {
public:
    enum class adsize { banner, smartbanner, mediumbanner };
    friend constexpr auto enum_names(adsize) {
        return std::to_array<std::string_view>({"banner", "smartbanner", "mediumbanner"});
    }

    // Scene-set; read by number, the SDK's own values (top 0, bottom 1, ... center 6).
    gads::AdPosition bannerposition = gads::AdPosition::Bottom;
    adsize bannerstyle = adsize::banner;

    template <class V>
    void describe(V& v) {
        v.field("bannerposition", bannerposition);
        v.field("bannerstyle", bannerstyle);
        v.method("setBannerSize", &Rectangularbanner::setBannerSize);
        v.method("RequestBannerAd", &Rectangularbanner::RequestBannerAd);
        v.method("DestroyBannerAd", &Rectangularbanner::DestroyBannerAd);
    }

    void on_enable() override;
    void on_disable() override { DestroyBannerAd(); }
    void on_destroy() override { DestroyBannerAd(); }

    void setBannerSize();
    void RequestBannerAd();
    void DestroyBannerAd();

    const gads::BannerView* view() const { return adBanner.get(); }
    gads::AdSize size() const { return bannerSize; }
    const std::string& unit() const { return bannerid; }

private:
    void HandleOnAdLoaded();

    std::unique_ptr<gads::BannerView> adBanner;
    gads::AdSize bannerSize = gads::kBanner;
    std::string bannerid;
};

namespace Korvale {
// Registers the adapters' scene components (Rectangularbanner) with the engine.
void register_adapter_components();
}  // namespace Korvale
