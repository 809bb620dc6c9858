/*
 * Runs the countdown as a small state machine that goes Waiting, Counting, Go, Done and does not
 * go back. The intro object in `RacingMode::clone` drives it: its appearance starts the count and
 * its removal is the release. The clock only picks the digit and times "GO!".
 */
#include "game/racing/RaceCountdown.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"
#include "game/racing/RacingMode.h"
#include "game/state/game_helpers.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/player_controls.h"

// Rounds up, then clamps: 3.8 s left gives 4 and shows "3", 2.0 gives "2", and 0 or less stays at
// "1" until the intro is gone.
std::string RaceCountdown::count_at(double left) {
    const int n = std::clamp(static_cast<int>(std::ceil(left)), 1, 3);
    return std::to_string(n);
}

// Does nothing while no object is tagged "Player". The handbrake goes to the controller directly,
// since the player's controls are off during the hold.
void RaceCountdown::hold_player(bool hold) {
    engine::Object* car = game::find_tagged("Player");
    if (!car) return;
    if (auto* controls = car->get_component<drive::PlayerControls>()) controls->set_enabled(!hold);
    if (auto* controller = car->get_component<drive::CarController>()) {
        drive::DriveInput input;
        input.handbrake = hold;
        controller->set_input(input);
    }
}

void RaceCountdown::on_enable() {
    game::set_shown(panel, false);
}

void RaceCountdown::on_frame() {
    const RacingMode* race = RacingMode::instance.get();
    const double now = world().time().time();
    switch (phase_) {
        case Phase::Waiting:
            // The intro is placed with the track: the count runs from then to the release.
            if (!race || !race->clone) return;
            phase_ = Phase::Counting;
            since_ = now;
            game::set_shown(panel, true);
            game::set_shown_if_present(search_view, false);
            [[fallthrough]];
        case Phase::Counting:
            if (race && race->clone) {
                label->text = count_at(RacingMode::kIntroSeconds - (now - since_));
                hold_player(true);
                return;
            }
            phase_ = Phase::Go;
            since_ = now;
            label->text = "GO!";
            hold_player(false);
            return;
        case Phase::Go:
            if (now - since_ < kGoSeconds) return;
            phase_ = Phase::Done;
            game::set_shown(panel, false);
            return;
        case Phase::Done:
            return;
    }
}
