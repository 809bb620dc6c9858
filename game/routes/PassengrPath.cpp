/*
 * Handles a passenger reaching the vehicle, after pickup_step or drop_step has held it. It
 * releases the vehicle, brings back the timer display and first control, and adds time. In a
 * passenger level the passengers are then hidden; in a bag level the bag changes hands and the
 * mover gets a spot to walk to. A routine later finishes the fade and, for bags, restores the
 * passenger's tag.
 */
#include "game/routes/PassengrPath.h"

#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "game/routes/LevelHandle.h"
#include "game/routes/passangerMovement.h"
#include "game/routes/passangercontroller.h"
#include "game/routes/route_helpers.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"
#include "game/world/interactiveSound.h"

void PassengrPath::on_enable() {
    instance = this;
    game::set_all_shown(bags, false);
}

void PassengrPath::on_trigger_enter(engine::Collider& other) {
    engine::Object& passenger = other.object();
    if (!passenger.compare_tag("Passenger")) return;
    LevelHandle& layout = *LevelHandle::instance;
    passangerMovement& mover = *passangerMovement::instance;
    GameStarter& starter = *GameStarter::instance;

    game::set_all_shown(mover.bag, false);
    // Without the tag, further contacts by this passenger are ignored. It returns after 2 s in a
    // bag level; in a passenger level drop_routine tags the chosen passenger at the drop.
    passenger.set_tag("Untagged");
    if (interactiveSound* sound = interactiveSound::instance.get()) sound->play_boarding();
    // The vehicle can drive again.
    if (engine::RigidBody* body = game::rigid_body_of(object())) body->set_kinematic(false);
    game::set_shown(starter.GameTime, true);
    if (auto* animator = starter.fadeScreen->object().get_component<engine::Animator>())
        animator->rebind();
    starter.fade();

    if (layout.is_packages) {
        // pickup_step has already advanced the counter, so the point just served is one behind.
        // After a pickup at point 0 the counter is 1 and this reads point 0.
        const auto* passed =
            game::element(layout.picksanddroppoints, layout.counter - 1, "picksanddroppoints");
        auto* point = passed && *passed ? (*passed)->get_component<passangercontroller>() : nullptr;
        if (point && point->pickup) {
            if (const auto* bag = game::element(bags, layout.temp, "bags"))
                game::set_shown(*bag, true);
            if (const auto* bag = game::element(mover.bag, layout.temp, "bag"))
                game::set_shown(*bag, false);
            // Marks the bag as collected. At the following drop the counter is still 1, so point 0
            // is read again; its cleared flag selects the other branch, which moves the bag from
            // the vehicle back to the mover.
            point->pickup = false;
            mover.target = point->dropposition;
        } else {
            if (const auto* bag = game::element(bags, layout.temp, "bags"))
                game::set_shown(*bag, false);
            if (const auto* bag = game::element(mover.bag, layout.temp, "bag"))
                game::set_shown(*bag, true);
            // The drop point is at the counter itself, since drop_step does not advance the route;
            // bag_wait does so later.
            const auto* serving =
                game::element(layout.picksanddroppoints, layout.counter, "picksanddroppoints");
            if (serving && *serving)
                if (auto* drop = (*serving)->get_component<passangercontroller>())
                    mover.target = drop->dropposition;
        }
    } else {
        layout.off_all_Passangers();
    }

    start_routine(boarding_routine(engine::Ref<engine::Object>(passenger), layout.is_packages));
    if (Timer::instance->timerText) Timer::instance->timerText->set_enabled(true);
    routes::set_first_control_shown(game::stored_int(keys::mode), true);
    Timer::instance->StartTime += 30;
}

engine::Routine PassengrPath::boarding_routine(engine::Ref<engine::Object> passenger,
                                               bool bag_level) {
    // Real time, so the fade also completes while the game is paused. The passenger may be gone
    // after the wait, hence the test before tagging.
    co_await engine::wait_real_seconds(2);
    if (bag_level)
        if (engine::Object* p = passenger.get()) p->set_tag("Passenger");
    GameStarter::instance->completefade();
}
