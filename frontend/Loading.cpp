#include "frontend/Loading.h"

#include <cmath>

#include "engine/world.h"
#include "game/state/game_helpers.h"

void Loading::on_start() {
    fill_bar->set_fill_amount(0);
    game::set_time_scale(1);
    if (is_gamePlay)
        load_scens(scen_index);
    else
        start_routine(load_scen(scen_index));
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
    // A failed load never becomes done; the loader stays on its screen as before.
    while (!operation->is_done()) {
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
