// A Google interstitial ad object for one unit id: load with a request, show once loaded.
#pragma once

#include <string>

#include "platform/gads/full_screen_ad.h"

namespace gads {

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unit_id)
        : ad_(adsim::AdKind::Interstitial, std::move(unit_id)) {}

    void load(const AdRequest& request) { ad_.load(request, {}); }
    // Refused with failed_to_show when not loaded or another ad is showing.
    void show() { ad_.show(); }
    // Drops the loaded or shown ad; the object can load again.
    void destroy() { ad_.destroy(); }
    bool is_loaded() const { return ad_.is_loaded(); }
    const std::string& unit_id() const { return ad_.unit_id(); }

    engine::Signal<>& loaded() { return ad_.state().loaded_signal; }
    engine::Signal<const AdError&>& failed_to_load() { return ad_.state().failed_to_load; }
    engine::Signal<>& opening() { return ad_.state().opening; }
    engine::Signal<const AdError&>& failed_to_show() { return ad_.state().failed_to_show; }
    engine::Signal<>& closed() { return ad_.state().closed; }

private:
    detail::FullScreenAd ad_;
};

}  // namespace gads
