#include "game/state/Loading.h"

#include <cmath>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/load_error_notice.h"
#include "game/state/stored_keys.h"

void Loading::on_enable() {
    if (!gave_up_) return;
    // Shown again after a failed load: the first-frame step runs again, a frame later, so the
    // caller's fields written after the activation are read as on the first showing.
    gave_up_ = false;
    start_routine(start_again());
}

engine::Routine Loading::start_again() {
    co_await engine::next_frame();
    on_start();
}

void Loading::on_start() {
    fill_bar->set_fill_amount(0);
    time_scale_before_ = world().time().time_scale();
    game::set_time_scale(1);
    if (is_gamePlay) {
        load_scens(scen_index);
        start_routine(watch_load());
    } else {
        start_routine(load_scen(scen_index));
    }
}

engine::Routine Loading::watch_load() {
    while (operation && !operation->is_done()) {
        if (operation->failed()) {
            give_up();
            co_return;
        }
        co_await engine::next_frame();
    }
}

namespace {

// Whether the scene's screen offers the player anything to press; what outlives scenes (an ad
// banner, the ad panel) is no way on.
bool something_to_press(const engine::World& world) {
    for (const auto* button : world.find_all<engine::ui::Button>()) {
        if (!button->interactable || !button->is_active_and_enabled()) continue;
        const engine::Object* root = &button->object();
        while (root->parent()) root = root->parent();
        if (!root->kept_across_scenes()) return true;
    }
    return false;
}

}  // namespace

void Loading::give_up() {
    const std::string error = operation->error();
    engine::log().write(game::log_items::scene_load_abandoned,
                        "loading build index " + std::to_string(scen_index) +
                            " failed; back to the screen before: " + error);
    game::set_time_scale(time_scale_before_);
    gave_up_ = true;
    object().set_active(false);
    if (something_to_press(world())) {
        game::show_load_error_notice(world(), error);
        return;
    }
    // The caller hid its own screen (the HUD's next and restart do): nothing here to go back
    // to, so back to the main menu, the notice with it; where the main menu is what failed, the
    // notice offers to try again.
    if (scen_index != scenes::main_menu &&
        world().scenes().active_scene_index() != scenes::main_menu) {
        world().keep_across_scenes(game::show_load_error_notice(world(), error));
        world().scenes().load_scene(scenes::main_menu);
        return;
    }
    game::show_load_error_notice(world(), error, [panel = engine::Ref<engine::Object>(object())] {
        if (engine::Object* p = panel.get()) p->set_active(true);
    });
}

void Loading::load_scens(int) {
    operation = world().scenes().load_scene_async(scen_index);
}

engine::Routine Loading::load_scen(int) {
    operation = world().scenes().load_scene_async(scen_index);
    operation->allow_activation = false;
    const auto show = [this](float fill) {
        prctage_txt->text = std::to_string(static_cast<int>(std::floor(fill * 100))) + " %";
    };
    // Without a positive wait the bar cannot fill by steps; it is full at once.
    if (waitTime <= 0) {
        fill_bar->set_fill_amount(1);
        show(1);
    }
    while (!operation->is_done()) {
        if (operation->failed()) {
            give_up();
            co_return;
        }
        const float f = fill_bar->fill_amount();
        if (f != 1.0f) {
            fill_bar->set_fill_amount(f + (1.0f / waitTime) *
                                              static_cast<float>(world().time().delta()));
            show(fill_bar->fill_amount());
        } else {
            operation->allow_activation = true;
        }
        co_await engine::next_frame();
    }
}
