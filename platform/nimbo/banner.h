// The Nimbo banner: one process-wide banner placed at a screen position, loaded with load
// options (a success callback and error callbacks with a message) and shown with display
// options (show, hide and click callbacks). The SDK keeps the options weakly: callbacks run
// only while their owner keeps the options alive.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/signal.h"

namespace nimbo {

enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    Center = 6
};

struct BannerLoadOptions {
    std::function<void()> load_callback;
    engine::Signal<const std::string&> error_callback;
};

struct BannerOptions {
    engine::Signal<> show_callback;
    engine::Signal<> hide_callback;
    engine::Signal<> click_callback;
};

namespace banner {

// Where the next banner shown goes.
void set_position(BannerPosition position);
BannerPosition position();
void load(const std::string& placement_id, const std::shared_ptr<BannerLoadOptions>& options);
// Shows the loaded banner of that placement; nothing when it is not loaded.
void show(const std::string& placement_id, const std::shared_ptr<BannerOptions>& options);
// Takes the banner off the screen; with `destroy` the loaded banner is dropped too.
void hide(bool destroy);
bool is_loaded();
// The strip on screen, or nullptr.
engine::Object* strip();

}  // namespace banner

}  // namespace nimbo
