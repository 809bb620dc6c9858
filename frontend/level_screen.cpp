/*
 * Holds level screen logic as free functions that keep no state: callers pass their object lists
 * and, for the pager, the position it changes. Lookups by number go through game::element, and an
 * entry it does not yield is skipped without stopping the rest. Levels are numbered from 1 and
 * pages from 0.
 */
#include "frontend/level_screen.h"

#include <string>

#include "engine/media/animator.h"
#include "frontend/level_screen_log_items.h"
#include "game/state/game_helpers.h"

namespace level_screen {

namespace {
void show_element(const Objects& objects, int i, bool shown, const char* what) {
    if (const auto* o = game::element(objects, i, what)) game::set_shown(*o, shown);
}
// An entry can exist and still be an empty reference, hence the test before the call.
engine::Animator* animator_of(const engine::Ref<engine::Object>& object) {
    return object ? object->get_component<engine::Animator>() : nullptr;
}
// A page outside 0 to 2 matches none and hides all three.
void show_page(const Objects& guns, int page) {
    for (int p = 0; p < 3; ++p) show_element(guns, p, p == page, "guns");
}
}  // namespace

void refresh(const Objects& unlocked_level, const Objects& locked_level, int unlocked, int total) {
    // Entry 0 is left alone. With 3 unlocked and a total of 26, levels 1 to 3 show open, 4 to 25
    // locked, and level 3 is animated; an unlock count of 26 or more opens them all and animates
    // none.
    for (int j = 1; j < total; ++j) {
        const bool open = j <= unlocked;
        show_element(unlocked_level, j, open, "unlocked_level");
        show_element(locked_level, j, !open, "locked_level");
        if (open && j == unlocked)
            if (const auto* o = game::element(unlocked_level, j, "unlocked_level"))
                if (engine::Animator* animator = animator_of(*o)) {
                    animator->set_enabled(true);
                    animator->set_bool("active", true);
                }
    }
}

void pick(const char* key, const Objects& glowImage, int no) {
    game::store_int(key, no);
    const int stored = game::stored_int(key);
    for (std::size_t j = 0; j < glowImage.size(); ++j)
        game::set_shown(glowImage[j], static_cast<int>(j) == stored);
}

void swap_page(const Objects& guns, int shown, int hidden) {
    show_element(guns, shown, true, "guns");
    show_element(guns, hidden, false, "guns");
}

void set_panel_bool(const Objects& levelsPanel, int i, const char* name, bool value) {
    if (const auto* o = game::element(levelsPanel, i, "levelsPanel"))
        if (engine::Animator* animator = animator_of(*o)) animator->set_bool(name, value);
}

// Clears the reset bools before setting the slide bools; slide_left writes the opposite value to
// the same four.
void slide_right(const Objects& levelsPanel) {
    set_panel_bool(levelsPanel, 0, "panel1reset", false);
    set_panel_bool(levelsPanel, 1, "panel2reset", false);
    set_panel_bool(levelsPanel, 0, "panel1", true);
    set_panel_bool(levelsPanel, 1, "panel2", true);
}

void slide_left(const Objects& levelsPanel) {
    set_panel_bool(levelsPanel, 0, "panel1reset", true);
    set_panel_bool(levelsPanel, 1, "panel2reset", true);
    set_panel_bool(levelsPanel, 0, "panel1", false);
    set_panel_bool(levelsPanel, 1, "panel2", false);
}

// The position is moved on after the page is shown. From 0, the first press shows page 1 and
// leaves 2; the second shows page 2, hides the right button and stays at 2.
void pager_next(const Objects& guns, int& selected, const engine::Ref<engine::Object>& rightBtn,
                const engine::Ref<engine::Object>& leftBtn) {
    if (selected == 2) {
        game::set_shown(rightBtn, false);
        game::set_shown(leftBtn, true);
    } else if (selected == 0) {
        selected = 1;
        game::set_shown(leftBtn, true);
    } else if (selected == 1) {
        game::set_shown(leftBtn, true);
    }
    engine::log().write(frontend::log_items::pager_selected,
                        "Selected Pref : " + std::to_string(selected));
    if (selected > 2) return;
    show_page(guns, selected);
    if (selected != 2) ++selected;
}

// Mirrors pager_next downwards. From 2 with page 2 on view, a press shows page 1 and leaves 0; the
// next shows page 0, hides the left button and stays at 0.
void pager_previous(const Objects& guns, int& selected, const engine::Ref<engine::Object>& rightBtn,
                    const engine::Ref<engine::Object>& leftBtn) {
    const bool in_range = selected >= 0 && selected <= 2;
    if (selected == 2) selected = 1;
    if (in_range) {
        game::set_shown(rightBtn, true);
        if (selected == 0) game::set_shown(leftBtn, false);
    }
    engine::log().write(frontend::log_items::pager_selected,
                        "Selected Pref : " + std::to_string(selected));
    if (selected < 0) return;
    show_page(guns, selected);
    if (selected != 0) --selected;
}

}  // namespace level_screen
