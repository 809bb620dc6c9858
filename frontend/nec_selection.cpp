/*
 * Both ways back end in nec_back_pressed, which shows pre_panel, if one is set, before hiding its
 * own object.
 */
#include "frontend/nec_selection.h"

#include "engine/media/animator.h"
#include "engine/object.h"

void nec_selection::nec_back_pressed() {
    if (pre_panel) pre_panel->set_active(true);
    object().set_active(false);
}

void nec_selection::back_style_pressed() {
    if (auto* animator = object().get_component<engine::Animator>()) {
        animator->set_bool("back", true);
        // Found by name, so the string must stay the one registered in describe.
        call_later("nec_back_pressed", 1.4);
    } else {
        nec_back_pressed();
    }
}
