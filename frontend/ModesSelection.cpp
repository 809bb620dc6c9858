/*
 * Draws the mode buttons from the stored mode. modeBtnImages runs after the mode has been stored
 * and passes each button's state to set_look; a mode that find_mode does not know leaves the looks
 * as they are.
 */
#include "frontend/ModesSelection.h"

#include "game/state/game_helpers.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"

namespace {
// Entry 5 holds the mode-4 button's looks; entry 4 only ever gets its plain look.
constexpr int kMode4Look = 5;
}  // namespace

void ModesSelection::on_start() {
    game::set_all_shown(selectedImages, false);
}

void ModesSelection::set_look(int index, bool on) {
    if (auto* selected = game::element(selectedImages, index, "selectedImages"))
        game::set_shown(*selected, on);
    if (auto* plain = game::element(unselectedImages, index, "unselectedImages"))
        game::set_shown(*plain, !on);
}

void ModesSelection::modeBtnImages() {
    const int mode = game::stored_int(keys::mode);
    if (!game::find_mode(mode)) return;
    // With mode 2 stored, index 2 turns selected and 1, 3 and 4 plain.
    for (int index = 1; index <= 4; ++index) set_look(index, index == mode && mode != 4);
    if (mode == 4)
        if (auto* selected = game::element(selectedImages, kMode4Look, "selectedImages"))
            game::set_shown(*selected, true);
}

void ModesSelection::back_appmode_button() {
    game::set_shown(modelevelsbutton, true);
}
