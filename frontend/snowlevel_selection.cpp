/*
 * Feeds one level screen's state into the shared `level_screen` helpers. Enabling it publishes the
 * instance, reads the stored unlock value and refreshes the level entries from it. The arrows
 * either slide `levelsPanel` or page through `guns`.
 */
#include "frontend/snowlevel_selection.h"

#include "frontend/level_screen.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void snowlevel_selection::on_enable() {
    instance = this;
    // Read before `active_level()`, which passes `temp` on and does not read the key itself.
    temp = game::stored_int(keys::snowunlock_level);
    active_level();
}

void snowlevel_selection::active_level() {
    level_screen::refresh(unlocked_level, locked_level, temp, totel_level);
}

void snowlevel_selection::right_btn_Pressed() {
    level_screen::slide_right(levelsPanel);
}
void snowlevel_selection::left_btn_Pressed() {
    level_screen::slide_left(levelsPanel);
}
void snowlevel_selection::Next() {
    level_screen::pager_next(guns, selected, rightBtn, leftBtn);
}
void snowlevel_selection::Previous() {
    level_screen::pager_previous(guns, selected, rightBtn, leftBtn);
}
