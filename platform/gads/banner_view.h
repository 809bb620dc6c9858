// A Google banner view: a unit id, a size and a screen position; shown as a strip once loaded
// and asked to show, hidden (removed from the screen) and destroyed on request.
#pragma once

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/signal.h"
#include "platform/gads/ad_error.h"
#include "platform/gads/ad_request.h"

namespace gads {

enum class AdPosition {
    Custom = -1,
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// In density-independent pixels, drawn as canvas units; a width of 0 spans the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline constexpr AdSize kBanner{320, 50};
inline constexpr AdSize kSmartBanner{0, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

struct BannerState;

class BannerView {
public:
    BannerView(std::string unit_id, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load(const AdRequest& request);
    // Visible from now on; the strip is up while the view is loaded.
    void show();
    // Takes the strip off the screen; show() puts it back.
    void hide();
    // Removes the strip and drops every event still on its way; the view does nothing after.
    void destroy();

    bool is_loaded() const;
    // The strip on screen, or nullptr while none is up.
    engine::Object* strip() const;
    const std::string& unit_id() const;
    AdSize size() const;
    AdPosition position() const;

    engine::Signal<>& loaded();
    engine::Signal<const AdError&>& failed_to_load();
    // The player tapped the banner (opening) and came back (closed).
    engine::Signal<>& opening();
    engine::Signal<>& closed();

private:
    std::shared_ptr<BannerState> state_;
};

}  // namespace gads
