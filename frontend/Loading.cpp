/*
 * Drives a loading screen: its first-frame step starts an asynchronous scene load, and a routine
 * then polls that load once a frame. With is_gamePlay set the routine only watches for failure;
 * otherwise it also fills the bar and holds the scene back until the bar is full. Either routine
 * hands a failure to give_up, which hides the screen and leaves a flag that makes the next enable
 * start over.
 */
#include "frontend/Loading.h"

#include <cmath>

#include "engine/log.h"
#include "engine/world.h"
#include "frontend/frontend_log_items.h"
#include "frontend/load_error_notice.h"
#include "game/state/game_helpers.h"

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
    // Saved before the scale is overwritten; the other way round, give_up would restore 1.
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

void Loading::give_up() {
    const std::string error = operation->error();
    engine::log().write(frontend::log_items::scene_load_abandoned,
                        "loading build index " + std::to_string(scen_index) +
                            " failed; back to the screen before: " + error);
    game::set_time_scale(time_scale_before_);
    gave_up_ = true;
    frontend::show_load_error_notice(world(), error);
    // Comes last because hiding the object ends its routines, including the one that called here.
    object().set_active(false);
}

void Loading::load_scens(int) {
    operation = world().scenes().load_scene_async(scen_index);
}

engine::Routine Loading::load_scen(int) {
    operation = world().scenes().load_scene_async(scen_index);
    operation->allow_activation = false;
    const auto show = [this](float fill) {
        // Rounded down, so 0.999 still reads 99 %.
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
            // With waitTime 4 and a delta of 0.5 each pass adds 0.125: the eighth reaches 1 and
            // the ninth allows activation.
            fill_bar->set_fill_amount(f + (1.0f / waitTime) *
                                              static_cast<float>(world().time().delta()));
            show(fill_bar->fill_amount());
        } else {
            operation->allow_activation = true;
        }
        co_await engine::next_frame();
    }
}
