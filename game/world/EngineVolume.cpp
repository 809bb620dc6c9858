/*
 * Looks the car controller up once at start, then hands it the stored volume again on each frame.
 */
#include "game/world/EngineVolume.h"

#include "engine/object.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void EngineVolume::on_start() {
    car_ = object().get_component<drive::CarController>();
    apply();
}

void EngineVolume::apply() {
    if (drive::CarController* car = car_.get())
        car->set_engine_volume_scale(game::stored_float(keys::Sound));
}
