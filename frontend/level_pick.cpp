#include "frontend/level_pick.h"

#include "frontend/level_screen.h"
#include "frontend/level_screen_log_items.h"
#include "frontend/level_selection.h"
#include "frontend/parkinglevelselection.h"
#include "frontend/parkinglevelselection2.h"
#include "frontend/snowlevel_selection.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

namespace {
// A screen never enabled has no glow marks to move; the level is still stored.
template <class Screen>
void pick_on(const engine::Ref<Screen>& screen, const char* key, int no) {
    if (screen) {
        // level_screen::pick stores the level itself, so this branch returns before the store
        // below.
        level_screen::pick(key, screen->glowImage, no);
        return;
    }
    // mainManu::PlayBtn_Pressed reads the level from the settings, so the pick still counts
    // without a screen.
    game::store_int(key, no);
    engine::log().write(frontend::log_items::level_pick_without_screen,
                        std::string(key) + " picked with no level screen enabled");
}
}  // namespace

namespace level_pick {

void level(int no) {
    // The night levels' screen, which marks no pick: the level is only stored.
    if (const auto& night = parkinglevelselection2::instance;
        night && night->object().active_in_hierarchy()) {
        game::store_int(keys::level_no, no);
        return;
    }
    pick_on(level_selection::instance, keys::level_no, no);
}
void snow_level(int no) {
    pick_on(snowlevel_selection::instance, keys::snow_level, no);
}
void parking_level(int no) {
    pick_on(parkinglevelselection::instance, keys::parking_level, no);
}

}  // namespace level_pick
