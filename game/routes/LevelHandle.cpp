/*
 * Drives a level's route by a single counter into picksanddroppoints, with one point shown at a
 * time. Enabling resets the counter and hides passengers and points; after that, pickup points,
 * PassengerStop and the bag wait call set_all_picksupPoints to advance it. Running past the last
 * point holds the vehicle and starts the win, which reaches the HUD through GameCompleted and
 * win_after_delay.
 */
#include "game/routes/LevelHandle.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/routes/passangerMovement.h"
#include "game/routes/passangercontroller.h"
#include "game/routes/route_helpers.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"
#include "game/world/ResetCarPosition.h"

void LevelHandle::choose_passenger() {
    GameManager1::passangerno = engine::random().range(0, static_cast<int>(passangers.size()));
}

// The counter is raised before a point is shown, so the point at index 0 is not shown from this
// class. A bag level also dereferences passangerMovement::instance here, so it must be set by
// then.
void LevelHandle::on_enable() {
    instance = this;
    off_all_Passangers();
    game::set_all_shown(picksanddroppoints, false);
    counter = 0;
    choose_passenger();
    temp = engine::random().range(0, 2);
    if (is_packages) {
        engine::log().write(game::log_items::bag_active, "Bag active");
        if (const auto* bag = game::element(passangerMovement::instance->bag, temp, "bag"))
            game::set_shown(*bag, true);
    }
}

void LevelHandle::on_start() {
    ResetCarPosition::instance->currentSpawnPoint = start_position;
}

void LevelHandle::off_all_Passangers() {
    game::set_all_shown(passangers, false);
}

void LevelHandle::on_all_Passangers() {
    game::set_all_shown(passangers, true);
}

void LevelHandle::set_all_picksupPoints() {
    game::set_all_shown(picksanddroppoints, false);
    ++counter;
    // With 4 points, the first three calls show points 1, 2 and 3; the fourth makes the counter 4
    // and ends the route.
    if (counter == static_cast<int>(picksanddroppoints.size())) {
        if (engine::Object* vehicle = game::find_tagged("Player")) game::set_held(*vehicle, true);
        const int mode = game::stored_int(keys::mode);
        routes::set_first_control_shown(mode, false);
        game::set_shown(GameStarter::instance->callPanel, false);
        if (const game::ModeRow* row = game::find_mode(mode);
            row && row->route_done_hud != game::HudKind::none)
            Timer::stop_for_win();
        // Together with the 3 s in win_after_delay, the win comes 3.5 s after the last point.
        call_later("GameCompleted", 0.5);
        return;
    }
    // Chosen before the point is shown, because passangercontroller::on_enable reads passangerno.
    if (is_packages) choose_passenger();
    if (const auto* point = game::element(picksanddroppoints, counter, "picksanddroppoints"))
        game::set_shown(*point, true);
    if (!is_packages) setpickupposition();
}

// Moves all passengers to the waiting spot of the current point if that is a pickup. Drop and
// finish points leave them where they are. dropposition is used untested; check_scene_data
// requires it on pickup points.
void LevelHandle::setpickupposition() {
    const auto* point = game::element(picksanddroppoints, counter, "picksanddroppoints");
    if (!point || !*point) return;
    auto* controller = (*point)->get_component<passangercontroller>();
    if (!controller || !controller->pickup) return;
    const engine::Object& spot = *controller->dropposition;
    for (const auto& p : passangers)
        if (p) p->transform().set_pose(spot.transform().position(), spot.transform().rotation());
}

void LevelHandle::GameCompleted() {
    if (const game::ModeRow* row = game::stored_mode())
        if (row->route_done_hud != game::HudKind::none)
            start_routine(win_after_delay(row->route_done_hud));
}

engine::Routine LevelHandle::win_after_delay(game::HudKind hud) {
    co_await engine::wait_seconds(3);
    game::mode_hud(hud).route_won();
}
