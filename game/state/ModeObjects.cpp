#include "game/state/ModeObjects.h"

#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void ModeObjects::on_create() {
    const bool ours = game::stored_int(keys::mode) == mode;
    if (!ours) {
        // The scene's other parts stay as authored (their own components show and hide them).
        for (const auto& o : in_mode) game::set_shown_if_present(o, false);
        return;
    }
    // What goes first, so the two parts are never up together.
    for (const auto& o : out_of_mode) game::set_shown_if_present(o, false);
    for (const auto& o : in_mode) game::set_shown_if_present(o, true);
}
