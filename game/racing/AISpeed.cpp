/*
 * Passes the volume's speed on to the opponent's driver at entry.
 */
#include "game/racing/AISpeed.h"

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "platform/drive/ai_driver.h"

std::string AISpeed::speed_problem() const {
    return drive::AiDriver::non_negative_problem(Speed);
}

void AISpeed::on_trigger_enter(engine::Collider& other) {
    engine::Object& car = other.object();
    if (!car.compare_tag("AI")) return;
    // The tagged collider may sit below the object that carries the driver.
    if (auto* driver = car.get_component_in_parent<drive::AiDriver>())
        driver->set_max_speed_kmh(Speed);
}
