/*
 * Looks the stored mode up afresh on each call, keeping no copy.
 */
#include "game/state/modes.h"

#include "game/state/game_helpers.h"

namespace game {

const ModeRow* stored_mode() {
    return find_mode(stored_int(keys::mode));
}

}  // namespace game
