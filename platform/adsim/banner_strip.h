// A banner on screen: a strip of UI widgets at a screen position and size (canvas units; a
// width of 0 spans the screen), kept across scenes. Destroying the strip removes it at once.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/ref.h"

namespace adsim {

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
