/*
 * Counts StartTime down by each frame's time step and reports running out to the HUD named in the
 * stored mode's row. StartTime is set from outside.
 */
#include "game/state/Timer.h"

#include <cmath>

#include "engine/world.h"
#include "game/state/modes.h"

void Timer::on_enable() {
    instance = this;
}

void Timer::on_start() {
    if (!timerText) timerText = object().get_component<engine::ui::Text>();
}

void Timer::on_frame() {
    countdownTimer();
}

void Timer::stop_for_win() {
    if (Timer* timer = instance.get()) timer->stopped_for_win_ = true;
}

void Timer::countdownTimer() {
    if (stopped_for_win_) return;
    StartTime -= static_cast<float>(world().time().delta());
    if (StartTime <= 0) {
        if (!reported_) {
            reported_ = true;
            if (const game::ModeRow* row = game::stored_mode())
                if (row->time_out_hud != game::HudKind::none)
                    game::mode_hud(row->time_out_hud).time_out();
        }
    } else {
        reported_ = false;
    }
    // The fraction is cut off, so 0.9 seconds left already reads 0, and the count goes on below
    // zero: -1.5 reads -1.
    if (timerText) timerText->text = std::to_string(static_cast<int>(std::trunc(StartTime)));
}
