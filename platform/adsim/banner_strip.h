// A banner on screen: a strip of UI widgets at a screen position and size (canvas units; a
// width of 0 spans the screen), kept across scenes under the banner layer, which full-screen ads
// cover. Destroying the strip removes it at once.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/world.h"

namespace adsim {

// The kept root every banner strip is a child of: a full-screen rect that takes no taps, made
// before the first full-screen ad panel of the world (presenter.h), so a panel always draws
// over the banners and takes the taps on them, whichever came first.
inline constexpr const char* kBannerLayerName = "Ad Banners";
engine::Object& banner_layer(engine::World& world);

enum class StripPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class BannerStrip {
public:
    BannerStrip() = default;
    BannerStrip(const BannerStrip&) = delete;
    BannerStrip& operator=(const BannerStrip&) = delete;
    ~BannerStrip() { remove(); }

    // Puts the strip up (again, in place of one already up); a tap on it calls `on_click`.
    void show(const std::string& name, const std::string& label, StripPosition position,
              glm::vec2 size, std::function<void()> on_click = {});
    void remove();
    bool shown() const { return object_.get() != nullptr; }
    engine::Object* object() const { return object_.get(); }

private:
    engine::Ref<engine::Object> object_;
};

}  // namespace adsim
