/*
 * Builds the load error notice in code: a strip across the top of the screen with a title, a
 * shortened error text and a button over the whole strip. A tap removes the strip and then runs
 * the retry callback, if the caller gave one; that callback also decides the title's wording.
 */
#include "game/state/load_error_notice.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace game {

namespace {

// Long enough for a file name and a location; the whole error is in the log.
constexpr std::size_t kShownDetail = 110;

engine::ui::Text& add_line(engine::World& world, engine::Object& strip, const char* name,
                           glm::vec2 anchor_min, glm::vec2 anchor_max, unsigned font_size) {
    engine::Object& line = world.create_object(name, &strip);
    auto& rect = line.add_component<engine::ui::Rect>();
    rect.set_anchors(anchor_min, anchor_max);
    rect.set_size({-32, 0});
    auto& text = line.add_component<engine::ui::Text>();
    text.font_size = font_size;
    text.color = {1, 1, 1, 1};
    return text;
}

}  // namespace

engine::Object& show_load_error_notice(engine::World& world, const std::string& detail,
                                       std::function<void()> retry) {
    // A notice still standing at the root is replaced, so repeated failures don't pile up strips.
    if (engine::Object* old = world.find(std::string("/") + kLoadErrorNoticeName)) {
        old->set_active(false);
        world.destroy(*old);
    }
    engine::Object& strip = world.create_object(kLoadErrorNoticeName);
    auto& rect = strip.add_component<engine::ui::Rect>();
    rect.set_anchors({0, 1}, {1, 1});
    rect.set_pivot({0.5f, 1});
    rect.set_size({0, 120});
    strip.add_component<engine::ui::Image>().color = {0.55f, 0.08f, 0.08f, 0.95f};
    // Tapping the strip puts it away; taps on it never reach the screen under it.
    const bool offers_retry = static_cast<bool>(retry);
    // The callback is copied into the listener, because the tap comes long after this function has
    // returned.
    strip.add_component<engine::ui::Button>().add_listener([&world, &strip, retry] {
        strip.set_active(false);
        world.destroy(strip);
        if (retry) retry();
    });
    add_line(world, strip, "Title", {0, 0.5f}, {1, 1}, 30).text =
        offers_retry ? "This screen could not be loaded. Tap to try again."
                     : "This screen could not be loaded. Tap to close.";
    // A detail of 150 characters shows its first 110 plus three dots; one of exactly 110 is shown
    // whole.
    add_line(world, strip, "Detail", {0, 0}, {1, 0.5f}, 20).text =
        detail.size() > kShownDetail ? detail.substr(0, kShownDetail) + "..." : detail;
    return strip;
}

}  // namespace game
