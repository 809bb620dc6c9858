/*
 * Decides a race from the order in which tagged objects enter the finish volume. The trigger
 * handler records the order in isAI and isPlayer, stops the cars and schedules GameLose and
 * GameWin by name. Several such calls can be pending at once, so each one checks the flags, the
 * due time and reported_ before it reports to the HUD.
 */
#include "game/routes/FinishTrigger.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "game/hud/RaceModeUI.h"
#include "game/racing/RacingMode.h"
#include "game/racing/racing_log_items.h"
#include "game/state/GameManger.h"
#include "game/state/game_helpers.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/car_controller.h"

namespace {
constexpr double kResultDelay = 4.0;
// Absorbs the rounding of summed frame times; far below a frame, so a call due even one
// physics step before the player's result is not taken for it.
constexpr double kDueSlack = 1e-4;
constexpr float kStoppingMass = 5000.0f;
constexpr float kStoppingDrag = 1.5f;
}  // namespace

void FinishTrigger::on_enable() {
    game::set_shown(particles, false);
}

void FinishTrigger::on_trigger_enter(engine::Collider& other) {
    engine::Object& crossing = other.object();
    if (crossing.compare_tag("AI")) opponent_crossed(crossing);
    if (crossing.compare_tag("Player")) player_crossed(crossing);
    call_later("GameLose", kResultDelay);
}

// Setting isPlayer as well keeps GameLose from acting while the player is still driving; only
// player_crossed can turn it false.
void FinishTrigger::opponent_crossed(engine::Object& opponent) {
    isAI = true;
    isPlayer = true;
    engine::log().write(game::log_items::finish_crossed, "Trigger is: " + opponent.tag());
    game::set_held(opponent, true);
    if (auto* driver = opponent.get_component_in_parent<drive::AiDriver>())
        driver->set_enabled(false);
    if (auto* car = opponent.get_component_in_parent<drive::CarController>())
        car->set_enabled(false);
}

void FinishTrigger::player_crossed(engine::Object& vehicle) {
    isPlayer = !isAI;
    // Set by the first crossing only, so a second entry of the vehicle does not postpone the
    // result.
    if (result_at_ < 0) result_at_ = world().time().time() + kResultDelay;
    // The opponent is stopped here even if it has not reached the line yet.
    if (auto* driver = world().find_first<drive::AiDriver>()) {
        driver->set_enabled(false);
        game::set_held(driver->object(), true);
    }
    if (engine::RigidBody* body = game::rigid_body_of(vehicle)) {
        body->set_mass(kStoppingMass);
        body->set_drag(kStoppingDrag);
    }
    if (auto* car = vehicle.get_component_in_parent<drive::CarController>())
        car->set_engine_sound(drive::EngineSound::silent());
    cam->object().set_active(true);
    start_routine(stop_player(vehicle));
    game::set_shown(particles, true);
    call_later("GameWin", kResultDelay);
}

// Takes a Ref because the vehicle may be gone after the wait; it is looked up again before use.
engine::Routine FinishTrigger::stop_player(engine::Ref<engine::Object> vehicle) {
    // It rolls on, heavy and damped, for half a second before it is held.
    co_await engine::wait_real_seconds(0.5);
    engine::Object* car = vehicle.get();
    if (!car) co_return;
    if (auto* controller = car->get_component_in_parent<drive::CarController>())
        controller->set_enabled(false);
    game::set_held(*car, true);
}

// Example: the opponent crosses at 10 s and the player at 12 s, so the result is due at 16 s. The
// GameLose call scheduled by the opponent runs at 14 s and is refused here; the one from the
// player's crossing passes.
bool FinishTrigger::result_due() const {
    return !reported_ && result_at_ >= 0 && world().time().time() + kDueSlack >= result_at_;
}

void FinishTrigger::hide_vehicle() {
    if (RacingMode* race = RacingMode::instance.get())
        if (const auto* music =
                game::element(race->PlayerBGMusic, GameManger::gun_no, "PlayerBGMusic"))
            game::set_shown_if_present(*music, false);
    if (engine::Object* vehicle = game::find_tagged("Player")) vehicle->set_active(false);
}

void FinishTrigger::GameLose() {
    // Every crossing calls this, but only the player's crossing decides a loss, once.
    if (!(isAI && !isPlayer) || !result_due()) return;
    reported_ = true;
    game::set_shown(particles, true);
    RaceModeUI::instance->fail_game();
    hide_vehicle();
}

// Also runs after a lost race, since every player crossing schedules it; isPlayer is then false
// and it only hides the vehicle.
void FinishTrigger::GameWin() {
    if (isPlayer && result_due()) {
        reported_ = true;
        RaceModeUI::instance->Win_game();
    }
    hide_vehicle();
}
