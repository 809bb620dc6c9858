#include "game/parking/Parklevels.h"

#include "engine/physics/collider.h"
#include "game/hud/ingamegui.h"
#include "game/hud/ingameguiParking.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "platform/drive/chase_camera.h"

using game::set_shown;

void Parklevels::on_start() {
    instance = this;
    drive::ChaseCamera::keep_in_top_view(world(), object());
}

void Parklevels::on_trigger_enter(engine::Collider& other) {
    engine::Object& vehicle = other.object();
    if (!vehicle.compare_tag("Player")) return;
    game::set_held(vehicle, true);
    set_shown(GameStarter::instance->Rcccanvas, false);
    set_shown(cutscence, true);
    // The level is won from here on: the HUD refuses a pause, and its pause button goes with
    // the driving panel rather than stay on screen doing nothing.
    Timer::stop_for_win();
    set_shown(ingamegui::instance->ingame_panel, false);
    // No guard: a second contact starts a second celebration and a second win call.
    start_routine(celebrate());
}

engine::Routine Parklevels::celebrate() {
    // Real time, so the length of the wait does not depend on the game's time scale.
    co_await engine::wait_real_seconds(5);
    ingamegui::instance->Win_game();
    set_shown(GameStarter::instance->showLevelno, false);
    set_shown(GameStarter::instance->Rcccanvas, true);
}

void ParkingNightLevel::on_enable() {
    // Hidden on every enable, so that the particles first appear with the contact that wins.
    set_shown(particles, false);
}

void ParkingNightLevel::on_start() {
    instance = this;
    drive::ChaseCamera::keep_in_top_view(world(), object());
}

void ParkingNightLevel::on_trigger_enter(engine::Collider& other) {
    engine::Object& vehicle = other.object();
    if (!vehicle.compare_tag("Player")) return;
    set_shown(arrow, false);
    game::set_held(vehicle, true);
    set_shown(cam, true);
    set_shown(particles, true);
    set_shown(GameStarter::instance->Rcccanvas, false);
    Timer::stop_for_win();
    set_shown(ingameguiParking::instance->ingame_panel, false);
    start_routine(celebrate());
}

engine::Routine ParkingNightLevel::celebrate() {
    co_await engine::wait_real_seconds(5);
    ingameguiParking::instance->Win_game();
    set_shown(GameStarter::instance->showLevelno, false);
    set_shown(GameStarter::instance->Rcccanvas, true);
    // The night bay also takes down what it showed, whereas Parklevels leaves its cutscence on;
    // the arrow stays hidden.
    set_shown(cam, false);
    set_shown(particles, false);
}

void ParkingLevelEnd::on_trigger_enter(engine::Collider& other) {
    engine::Object& vehicle = other.object();
    if (!vehicle.compare_tag("Player")) return;
    game::set_held(vehicle, true);
    ingamegui::instance->fail_game_because(LevelHud::FailCause::EndZone);
}

void Parking::on_enable() {
    instance = this;
    game::set_all_shown(passengers, false);
    // The stop holds this vehicle, not the object that touched it; while the reference is empty
    // nothing is held, but the time is still granted.
    playerCar = game::find_tagged("Player");
}

void Parking::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag("Player")) return;
    // The level is placed before the vehicle, so the vehicle may not have been there to find.
    if (engine::Object* car = playerCar.get()) game::set_held(*car, true);
    ingamegui::instance->set_first_control_shown(false);
    // Added to the time left: 12 s becomes 32 s.
    Timer::instance->StartTime += 20.0f;
}

void BusPark::on_trigger_enter(engine::Collider& other) {
    // Looks for the marker's own tag, so a collider tagged "Player" does not switch the camera on.
    if (other.object().compare_tag("cube")) set_shown(PickPointcamera, true);
}

void BusPark::on_trigger_exit(engine::Collider&) {
    set_shown(PickPointcamera, false);
}
