/*
 * Builds a banner as one object with a rect, an image, a text and a button, placed under a shared
 * layer that survives scene changes. show first removes the strip already up, then turns the
 * position into anchors and keeps a reference to the new object. remove uses that reference to
 * take the strip down, and does nothing when it is empty.
 */
#include "platform/adsim/banner_strip.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/world.h"
#include "platform/adsim/adsim_log_items.h"

namespace adsim {

namespace {

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
glm::vec2 anchor_of(StripPosition p) {
    switch (p) {
        case StripPosition::Top:
            return {0.5f, 1};
        case StripPosition::Bottom:
            return {0.5f, 0};
        case StripPosition::TopLeft:
            return {0, 1};
        case StripPosition::TopRight:
            return {1, 1};
        case StripPosition::BottomLeft:
            return {0, 0};
        case StripPosition::BottomRight:
            return {1, 0};
        case StripPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

engine::Object& banner_layer(engine::World& world) {
    // The layer is found by name, so later calls reuse the one already made.
    if (engine::Object* layer = world.find(kBannerLayerName)) return *layer;
    engine::ui::register_components();
    engine::Object& layer = world.create_object(kBannerLayerName);
    world.keep_across_scenes(layer);
    auto& rect = layer.add_component<engine::ui::Rect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size({0, 0});
    return layer;
}

void BannerStrip::show(const std::string& name, const std::string& label, StripPosition position,
                       glm::vec2 size, std::function<void()> on_click) {
    // Runs before the world check, so without a current world the old strip is still gone and no
    // new one appears.
    remove();
    engine::ui::register_components();
    auto* world = engine::World::current();
    if (!world) return;
    engine::Object& o = world->create_object(name, &banner_layer(*world));
    auto& rect = o.add_component<engine::ui::Rect>();
    const glm::vec2 anchor = anchor_of(position);
    // Anchors at x 0 and 1 already span the screen, so the width becomes 0, which also evens out a
    // negative one.
    if (size.x <= 0) {
        rect.set_anchors({0, anchor.y}, {1, anchor.y});
        size.x = 0;
    } else {
        rect.set_anchors(anchor, anchor);
    }
    // Pivot equals anchor, which keeps the strip on screen: for BottomRight its own bottom right
    // corner sits in the screen's.
    rect.set_pivot(anchor);
    rect.set_size(size);
    o.add_component<engine::ui::Image>().color = {0.9f, 0.9f, 0.9f, 1};
    o.add_component<engine::ui::Text>().text = label;
    auto& button = o.add_component<engine::ui::Button>();
    if (on_click) button.add_listener(std::move(on_click));
    object_ = o;
    engine::log().write(log_items::ad_banner_shown, "ads: showing " + label);
}

void BannerStrip::remove() {
    if (auto* o = object_.get()) {
        // Hiding comes first, so the strip disappears even when there is no current world to
        // destroy it.
        o->set_active(false);
        if (auto* world = engine::World::current()) world->destroy(*o);
    }
    object_.reset();
}

}  // namespace adsim
