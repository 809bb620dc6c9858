// How many level numbers each mode's level screen offers, so that scene data indexed by the
// level number (level templates, level times, rewards) can be checked to cover all of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_data_check.h"
#include "game/state/game_helpers.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"

namespace game {

// The total of the mode's level screen: its buttons show 1 up to the total minus one, and a
// level key never written plays level 0. Modes without a level screen offer none.
inline int levels_offered(int mode) {
    const ModeRow* row = find_mode(mode);
    return row ? row->level_screen_total : 0;
}

// A list indexed by the level number must hold an entry for every level of the stored mode,
// the mode whose level the scene is loaded to play.
template <class E>
void require_level_entries(engine::SceneDataCheck& check, std::string_view field,
                           const std::vector<E>& list) {
    const int mode = stored_int(keys::mode);
    const int total = levels_offered(mode);
    if (total == 0) return;
    check.require_entries(
        field, list, static_cast<std::size_t>(total),
        "level numbers 0 to " + std::to_string(total - 1) + " of mode " + std::to_string(mode));
}

}  // namespace game
