/*
 * Shows one page at a time by hiding all of Panels and then showing the entry at count. Enabling
 * works count out from the stored unlock level, and the arrows step it. show_count also tells the
 * page's animator which way it was reached.
 */
#include "frontend/level_next_controller.h"

#include "engine/media/animator.h"
#include "engine/media/camera.h"
#include "engine/world.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void level_next_controller::on_enable() {
    active_panel();
}

void level_next_controller::active_panel() {
    count = 1;
    temp = game::stored_int(keys::unlock_level);
    value = static_cast<float>(temp) / static_cast<float>(level_in_panel);
    game::set_all_shown(Panels, false);
    // Level 12 at 10 a page gives 1.2, which lies above 1 and up to 2, so count becomes 2; level
    // 10 gives exactly 1 and stays on page 1. An unlock level of 0 matches no range and also
    // leaves 1.
    for (int i = 0; i <= static_cast<int>(Panels.size()); ++i)
        if (static_cast<float>(i) < value && value <= static_cast<float>(i + 1)) count += i;
    show_count(false, true);
}

void level_next_controller::next_btn() {
    game::set_all_shown(Panels, false);
    // With 4 entries the pages go 1, 2, 3 and back to 1.
    if (++count >= static_cast<int>(Panels.size())) count = 1;
    show_count(false, true);
    if (engine::Camera* camera = engine::Camera::main_camera())
        world().send_message(camera->object(), "Click");
}

void level_next_controller::pre_btn() {
    game::set_all_shown(Panels, false);
    if (--count <= 0) count = static_cast<int>(Panels.size()) - 1;
    show_count(true, false);
    if (engine::Camera* camera = engine::Camera::main_camera())
        world().send_message(camera->object(), "Click");
}

void level_next_controller::show_count(bool prev, bool next) {
    // A count past the last page (too few pages for the unlock count) shows nothing.
    const auto* panel = game::element(Panels, count, "Panels");
    if (!panel) return;
    game::set_shown(*panel, true);
    if (engine::Animator* animator = (*panel)->get_component<engine::Animator>()) {
        animator->set_bool("prev", prev);
        animator->set_bool("next", next);
    }
}
