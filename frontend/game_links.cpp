/*
 * Opens the links; the three fixed ones share a helper that adds the click.
 */
#include "frontend/game_links.h"

#include "engine/application.h"
#include "engine/media/camera.h"
#include "engine/world.h"

namespace game_links {

namespace {

bool open_with_click(std::string_view url) {
    const bool opened = engine::app().open_url(url);
    // The click is sent even if the link did not open; the result reports the opening alone.
    if (auto* camera = engine::Camera::main_camera())
        engine::world().send_message(camera->object(), "Click");
    return opened;
}

}  // namespace

bool RateUs() {
    return open_with_click(rate_us);
}
bool MoreGames() {
    return open_with_click(more_games);
}
bool Privacy() {
    return open_with_click(privacy);
}
bool OpenURL(std::string_view url) {
    return engine::app().open_url(url);
}

}  // namespace game_links
