/*
 * Takes one of two paths depending on the stored Privacy key. With 1 it goes straight to
 * start_loading; otherwise check_panel shows either the consent panel or the loading panel. An
 * answer from the consent panel stores its keys and then joins the first path.
 */
#include "frontend/preloading.h"

#include "engine/media/animator.h"
#include "engine/object.h"
#include "game/state/first_run_seeding.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

namespace {
// The consent panel's closing animation runs this long before the loading panel appears.
constexpr double kCloseAnimationSeconds = 1.4;
}  // namespace

void preloading::on_enable() {
    if (game::stored_int(keys::Privacy) == 1) {
        start_loading();
        game::set_shown(gdpr_panel, false);
    } else {
        // Runs before check_panel, which reads the consent key to decide whether to ask.
        seed_consent_key();
        check_panel();
    }
}

void preloading::start_loading() {
    // A consent panel hidden by itself or by a parent is treated as having no animator, so loading
    // appears without the closing delay.
    engine::Animator* animator =
        gdpr_panel->active_in_hierarchy() ? gdpr_panel->get_component<engine::Animator>() : nullptr;
    if (animator) {
        animator->set_bool("back", true);
        call_later("loading", kCloseAnimationSeconds);
    } else {
        game::set_shown(gdpr_panel, false);
        game::set_shown(loading_panel, true);
    }
}

void preloading::check_panel() {
    const bool ask = game::stored_int(keys::GDPR_CONSENT) == 1;
    game::set_shown(gdpr_panel, ask);
    game::set_shown(loading_panel, !ask);
}

void preloading::gdpr_btn_yes_no(int n) {
    // Any other number stores nothing but still continues to loading, so Privacy keeps its old
    // value.
    if (n == 1 || n == 0) {
        game::store_int(keys::GDPR_CONSENT, n);
        game::store_int(keys::Privacy, 1);
    }
    start_loading();
}

void preloading::loading() {
    game::set_shown(gdpr_panel, false);
    game::set_shown(loading_panel, true);
}
