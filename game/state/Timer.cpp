#include "game/state/Timer.h"

#include <cmath>

#include "engine/world.h"
#include "game/hud/ingamegui.h"
#include "game/hud/ingameguiParking.h"
#include "game/hud/snowingamegui.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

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
            switch (game::stored_int(keys::mode)) {
                case 1:
                    ingameguiParking::instance->fail_game_because(LevelHud::FailCause::TimeUp);
                    break;
                case 3:
                    snowingamegui::instance->fail_game_because(LevelHud::FailCause::TimeUp);
                    break;
                case 4:
                    ingamegui::instance->fail_game_because(LevelHud::FailCause::TimeUp);
                    break;
                default:
                    break;
            }
        }
    } else {
        reported_ = false;
    }
    if (timerText) timerText->text = std::to_string(static_cast<int>(std::trunc(StartTime)));
}
