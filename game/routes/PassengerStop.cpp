/*
 * Ends the drop of a passenger level: it stops the walking passengers, frees the vehicle and
 * advances the route. Both contact handlers lead to the same step.
 */
#include "game/routes/PassengerStop.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "game/routes/LevelHandle.h"
#include "game/routes/passangerMovement.h"
#include "game/routes/route_helpers.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"

void PassengerStop::on_trigger_enter(engine::Collider& other) {
    reached(other);
}

void PassengerStop::on_trigger_stay(engine::Collider& other) {
    reached(other);
}

void PassengerStop::reached(engine::Collider& other) {
    if (!other.object().compare_tag("Passenger")) return;
    LevelHandle& layout = *LevelHandle::instance;
    // Bag levels advance from passangercontroller::bag_wait instead; going on here would count the
    // same point twice.
    if (layout.is_packages) return;
    engine::log().write(game::log_items::passenger_stop_called, "Passenger Stop script is calling");
    routes::set_passengers_flag(layout, "walking", false);
    routes::set_passengers_flag(layout, "idle", true);
    for (const auto& p : layout.passangers)
        if (auto* mover = routes::mover_of(p)) {
            mover->target = nullptr;
            mover->target1 = nullptr;
        }
    if (layout.passangers.size() > 2)
        if (auto* third = routes::mover_of(layout.passangers[2])) third->target2 = nullptr;
    // Must come before the route advances: on the last point set_all_picksupPoints holds the
    // vehicle again, and freeing it afterwards would let it drive during the win.
    if (engine::Object* vehicle = game::find_tagged("Player")) game::set_held(*vehicle, false);
    layout.set_all_picksupPoints();
}
