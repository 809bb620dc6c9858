/*
 * Three independent trigger volumes: one moves the respawn point, one pauses a path-following
 * vehicle while the player is near, and one opens a pair of doors.
 */
#include "game/routes/course_triggers.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/state/game_helpers.h"
#include "game/world/ResetCarPosition.h"
#include "platform/paths/path_mover.h"

void CheckPoints::on_trigger_enter(engine::Collider&) {
    // Any object moves the respawn point here, a traffic vehicle too.
    ResetCarPosition::instance->currentSpawnPoint = object();
}

void stop_me::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag("Player")) return;
    // No automatic resume: it waits until the vehicle leaves.
    if (auto* mover = object().get_component_in_parent<paths::PathMover>()) mover->pause();
}

// The tag test must match the one on entry; otherwise another object leaving would set the traffic
// moving while the player is still inside.
void stop_me::on_trigger_exit(engine::Collider& other) {
    if (!other.object().compare_tag("Player")) return;
    if (auto* mover = object().get_component_in_parent<paths::PathMover>()) mover->resume();
    if (engine::RigidBody* body = game::rigid_body_of(object())) body->set_use_gravity(true);
}

void triger2::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag("cube")) return;
    // The scene check requires both doors, so they are used without a null test.
    myDoor->set_bool("OpenDoor", true);
    myDoorright->set_bool("OpenDoor", true);
}
