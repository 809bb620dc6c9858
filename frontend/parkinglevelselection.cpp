/*
 * Enabling the screen publishes it as instance, copies the stored level into temp and passes that
 * copy with the level lists and the total to level_screen::refresh. The arrow handlers are
 * separate from this and keep no page index. Each one hands swap_page a fixed pair of indexes into
 * guns, so an arrow gives the right result only on the page it was meant for.
 */
#include "frontend/parkinglevelselection.h"

#include "frontend/level_screen.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void parkinglevelselection::on_enable() {
    instance = this;
    // Has to come before active_level, which works from temp and does not read the store itself.
    temp = game::stored_int(keys::Parking_level);
    active_level();
}

void parkinglevelselection::active_level() {
    level_screen::refresh(unlocked_level, locked_level, temp, totel_level);
}

void parkinglevelselection::right_btn_Pressed() {
    level_screen::swap_page(guns, 1, 0);
}
void parkinglevelselection::right1_btn_Pressed() {
    level_screen::swap_page(guns, 2, 1);
}
void parkinglevelselection::right2_btn_Pressed() {
    level_screen::swap_page(guns, 3, 2);
}
// The left handlers use the same pairs in reverse order: this one passes 4 and 3, and
// left4_btn_Pressed passes 3 and 4.
void parkinglevelselection::right3_btn_Pressed() {
    level_screen::swap_page(guns, 4, 3);
}
void parkinglevelselection::right4_btn_Pressed() {
    level_screen::swap_page(guns, 5, 4);
}
void parkinglevelselection::right5_btn_Pressed() {
    level_screen::swap_page(guns, 6, 5);
}
void parkinglevelselection::right6_btn_Pressed() {
    level_screen::swap_page(guns, 7, 6);
}
void parkinglevelselection::left_btn_Pressed() {
    level_screen::swap_page(guns, 0, 1);
}
void parkinglevelselection::left1_btn_Pressed() {
    level_screen::swap_page(guns, 1, 2);
}
void parkinglevelselection::left2_btn_Pressed() {
    level_screen::swap_page(guns, 1, 2);
}
void parkinglevelselection::left3_btn_Pressed() {
    level_screen::swap_page(guns, 2, 3);
}
void parkinglevelselection::left4_btn_Pressed() {
    level_screen::swap_page(guns, 3, 4);
}
void parkinglevelselection::left5_btn_Pressed() {
    level_screen::swap_page(guns, 4, 5);
}
void parkinglevelselection::left6_btn_Pressed() {
    level_screen::swap_page(guns, 5, 6);
}
void parkinglevelselection::left7_btn_Pressed() {
    level_screen::swap_page(guns, 6, 7);
}
