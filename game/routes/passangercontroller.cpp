/*
 * Runs the step of a route point when the player's vehicle enters it. A pickup sends the
 * passengers to the vehicle and advances the route at once; a drop sends them to the drop spots
 * and leaves advancing to PassengerStop, or to bag_wait in a bag level. A finish point stops the
 * timer and reports the win itself. LevelHandle::instance must be set before a point is enabled,
 * and the steps share its counter and passenger list.
 */
#include "game/routes/passangercontroller.h"

#include "engine/log.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/routes/LevelHandle.h"
#include "game/routes/passangerMovement.h"
#include "game/routes/route_helpers.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"

void passangercontroller::on_enable() {
    instance = this;
    LevelHandle& layout = *LevelHandle::instance;
    if (const auto* chosen =
            game::element(layout.passangers, GameManager1::passangerno, "passangers"))
        if (*chosen)
            if (auto* animator = (*chosen)->get_component<engine::Animator>())
                animator->set_bool("idle", true);
}

void passangercontroller::on_trigger_enter(engine::Collider& other) {
    engine::Object& vehicle = other.object();
    if (!vehicle.compare_tag("Player")) return;
    game::set_shown(GameStarter::instance->GameTime, false);
    // The flags are tested in this order, so a point with both pickup and dropup set acts as a
    // pickup until PassengrPath clears that flag in a bag level.
    if (pickup) {
        pickup_step(vehicle);
    } else if (dropup) {
        drop_step(vehicle);
    } else if (finish) {
        if (const game::ModeRow* row = game::stored_mode();
            row && row->route_point_hud != game::HudKind::none)
            Timer::stop_for_win();
        call_later("GameCompleted", 0.5);
        game::set_held(vehicle, true);
    }
}

void passangercontroller::pickup_step(engine::Object& vehicle) {
    LevelHandle& layout = *LevelHandle::instance;
    const int mode = game::stored_int(keys::mode);
    GameStarter::instance->fade();
    game::set_held(vehicle, true);
    routes::set_first_control_shown(mode, false);
    layout.off_all_Passangers();
    // In a passenger level, setpickupposition does this placing when the route advances to a
    // pickup point.
    if (layout.is_packages)
        for (const auto& p : layout.passangers)
            if (p)
                p->transform().set_pose(dropposition->transform().position(),
                                        dropposition->transform().rotation());
    for (std::size_t i = 0; i < layout.passangers.size(); ++i) {
        game::set_shown_if_present(layout.passangers[i], true);
        // There are three boarding spots, so a fourth passenger is shown but gets no target.
        if (i > 2) continue;
        // Cleared before target2 is assigned below, so the new spot survives if the shared mover
        // is the third passenger's own.
        if (layout.passangers.size() > 2)
            if (auto* third = routes::mover_of(layout.passangers[2])) third->target2 = nullptr;
        passangerMovement& mover = *passangerMovement::instance;
        engine::Object* spot = routes::boarding_spot(vehicle, static_cast<int>(i));
        if (i == 0) mover.target = spot;
        if (i == 1) mover.target1 = spot;
        if (i == 2) mover.target2 = spot;
    }
    if (layout.is_packages)
        if (const auto* bag = game::element(passangerMovement::instance->bag, layout.temp, "bag"))
            game::set_shown(*bag, true);
    routes::set_passengers_flag(layout, "idle", false);
    routes::set_passengers_flag(layout, "walking", true);
    layout.set_all_picksupPoints();
    // Nothing is pending on this point, as a pickup starts no routine or timed call. drop_step
    // does, and leaves its point active.
    object().set_active(false);
}

void passangercontroller::drop_step(engine::Object& vehicle) {
    LevelHandle& layout = *LevelHandle::instance;
    const int mode = game::stored_int(keys::mode);
    game::set_held(vehicle, true);
    routes::set_first_control_shown(mode, false);
    GameStarter::instance->fade();
    // Passengers get out at the vehicle, while the one receiving a bag already stands at the drop
    // spot.
    const glm::vec3 at =
        layout.is_packages ? dropposition->transform().position() : vehicle.transform().position();
    for (const auto& p : layout.passangers)
        if (p) p->transform().set_position(at);
    for (std::size_t i = 0; i < layout.passangers.size(); ++i) {
        game::set_shown_if_present(layout.passangers[i], true);
        passangerMovement& mover = *passangerMovement::instance;
        if (i == 2) mover.target2 = dropposition2;
        if (i == 1) mover.target1 = dropposition1;
        if (i == 0) mover.target = dropposition;
    }
    routes::set_passengers_flag(layout, "walking", true);
    start_routine(drop_routine());
    // With the 30 s added at boarding, a full passenger leg gives 60 s.
    Timer::instance->StartTime += 30;
}

// Tags the chosen passenger 1 s after the drop rather than at once: passengers start at the
// vehicle, where PassengrPath takes a tagged one entering its volume as boarding. From then on
// PassengerStop accepts it too.
engine::Routine passangercontroller::drop_routine() {
    co_await engine::wait_real_seconds(1);
    LevelHandle& layout = *LevelHandle::instance;
    if (const auto* chosen =
            game::element(layout.passangers, GameManager1::passangerno, "passangers"))
        if (*chosen) (*chosen)->set_tag("Passenger");
    if (layout.is_packages) start_routine(bag_wait());
    GameStarter::instance->completefade();
    call_later("ShowCallPanel", 3);
}

// Advances the route in a bag level, where PassengerStop does nothing. The 6 s follow the 1 s of
// drop_routine, so the next point appears 7 s after the drop.
engine::Routine passangercontroller::bag_wait() {
    co_await engine::wait_real_seconds(6);
    engine::log().write(game::log_items::passenger_waiting, "waiting for face................");
    if (dropup) LevelHandle::instance->set_all_picksupPoints();
}

// Reports the win without the further 3 s that LevelHandle waits, and does nothing if the stored
// mode has no route_point_hud.
void passangercontroller::GameCompleted() {
    if (const game::ModeRow* row = game::stored_mode())
        if (row->route_point_hud != game::HudKind::none)
            game::mode_hud(row->route_point_hud).route_won();
}

// With 4 points, a counter of 0 to 2 shows the panel, 3 leaves it as it is and 4 hides it, so this
// late call cannot bring it back once the route is done.
void passangercontroller::ShowCallPanel() {
    const int n = static_cast<int>(LevelHandle::instance->picksanddroppoints.size());
    const int c = LevelHandle::instance->counter;
    if (c < n - 1)
        game::set_shown(GameStarter::instance->callPanel, true);
    else if (c == n)
        game::set_shown(GameStarter::instance->callPanel, false);
}
