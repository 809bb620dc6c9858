/*
 * Refreshes the level looks whenever the screen is enabled and swaps its pages. Each page handler
 * passes swap_page a fixed pair, the page to show and then the page to hide. Nothing records the
 * page on view, so a handler relies on being pressed from the page it hides.
 */
#include "frontend/level_selection.h"

#include "frontend/level_screen.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void level_selection::on_enable() {
    // level_pick::level finds the glow marks through this.
    instance = this;
    // Read before active_level, which works from temp and not from the settings.
    temp = game::stored_int(keys::unlock_level);
    active_level();
}

void level_selection::active_level() {
    level_screen::refresh(unlocked_level, locked_level, temp, totel_level);
}

void level_selection::right_btn_Pressed() {
    level_screen::swap_page(guns, 1, 0);
}
void level_selection::right1_btn_Pressed() {
    level_screen::swap_page(guns, 2, 1);
}
void level_selection::right2_btn_Pressed() {
    level_screen::swap_page(guns, 3, 2);
}
void level_selection::right3_btn_Pressed() {
    level_screen::swap_page(guns, 4, 3);
}
void level_selection::right4_btn_Pressed() {
    level_screen::swap_page(guns, 5, 4);
}
void level_selection::right5_btn_Pressed() {
    level_screen::swap_page(guns, 6, 5);
}
void level_selection::left_btn_Pressed() {
    level_screen::swap_page(guns, 0, 1);
}
void level_selection::left1_btn_Pressed() {
    level_screen::swap_page(guns, 1, 2);
}
void level_selection::left2_btn_Pressed() {
    level_screen::swap_page(guns, 1, 2);
}
void level_selection::left3_btn_Pressed() {
    level_screen::swap_page(guns, 2, 3);
}
void level_selection::left4_btn_Pressed() {
    level_screen::swap_page(guns, 3, 4);
}
void level_selection::left5_btn_Pressed() {
    level_screen::swap_page(guns, 4, 5);
}
