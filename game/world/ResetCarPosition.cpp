#include "game/world/ResetCarPosition.h"

#include "engine/object.h"
#include "game/state/game_helpers.h"

// Published already when created, so the level layout, which writes the respawn point when it
// first runs, always finds it whatever the order of the scene.
void ResetCarPosition::on_create() {
    instance = this;
}

void ResetCarPosition::on_start() {
    instance = this;
}

void ResetCarPosition::ResetTruckPosition() {
    engine::Object* vehicle = game::find_tagged("Player");
    if (!vehicle) return;
    const engine::Transform& spot = currentSpawnPoint->transform();
    // Only the pose moves; the body keeps its velocity.
    vehicle->transform().set_pose(spot.position(), spot.rotation());
}

void ResetCarPosition::SetCurrentSpawnPoint(engine::Object& point) {
    currentSpawnPoint = point;
}
