/*
 * Enabling the screen loads the stored level into temp and refreshes the level buttons from it.
 * Paging then has two separate routes. The four arrow handlers set flags on levelsPanel and show
 * or hide entries of Levelpanels, while Next and Previous pass guns and selected to the shared
 * pager. The arrows do not update selected.
 */
#include "frontend/parkinglevelselection2.h"

#include "frontend/level_screen.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

namespace {
// Does nothing when game::element gives no entry for the index. The handlers below use only
// indexes 1 and 2, so they leave the visibility of entry 0 alone.
void show_content(const level_screen::Objects& Levelpanels, int i, bool shown) {
    if (const auto* o = game::element(Levelpanels, i, "Levelpanels")) game::set_shown(*o, shown);
}
}  // namespace

void parkinglevelselection2::on_enable() {
    instance = this;
    temp = game::stored_int(keys::Parking_level_mode2);
    active_level();
}

void parkinglevelselection2::active_level() {
    level_screen::refresh(unlocked_level, locked_level, temp, totel_level);
}

void parkinglevelselection2::right_btn_Pressed() {
    level_screen::slide_right(levelsPanel);
    show_content(Levelpanels, 1, true);
}

void parkinglevelselection2::left_btn_Pressed() {
    level_screen::slide_left(levelsPanel);
    show_content(Levelpanels, 1, false);
    show_content(Levelpanels, 2, false);
}

void parkinglevelselection2::right1_btn_Pressed() {
    level_screen::set_panel_bool(levelsPanel, 0, "panel1reset", false);
    level_screen::set_panel_bool(levelsPanel, 1, "panel2reset", false);
    level_screen::set_panel_bool(levelsPanel, 1, "panel1", true);
    level_screen::set_panel_bool(levelsPanel, 2, "panel2", true);
    level_screen::set_panel_bool(levelsPanel, 1, "panel2reset", true);
    show_content(Levelpanels, 2, true);
    show_content(Levelpanels, 1, false);
}

// Makes the same slide call as left_btn_Pressed and differs only in the contents: entry 1 is shown
// here but hidden there, and entry 2 is hidden in both.
void parkinglevelselection2::left1_btn_Pressed() {
    level_screen::slide_left(levelsPanel);
    show_content(Levelpanels, 1, true);
    show_content(Levelpanels, 2, false);
}

void parkinglevelselection2::Next() {
    level_screen::pager_next(guns, selected, rightBtn, leftBtn);
}
void parkinglevelselection2::Previous() {
    level_screen::pager_previous(guns, selected, rightBtn, leftBtn);
}
