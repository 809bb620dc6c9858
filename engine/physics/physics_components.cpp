#include "engine/physics/physics_components.h"

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect.h"

namespace engine::physics {

void register_components() {
    register_component<RigidBody>("RigidBody");
    register_component<BoxCollider>("BoxCollider");
    register_component<CircleCollider>("CircleCollider");
    register_component<PolygonCollider>("PolygonCollider");
    // Extensions are process-wide and never reset, so this is added once however often the
    // types are registered.
    static bool extended = false;
    if (!extended) {
        extended = true;
        World::add_extension(
            [](World& world) { world.set_physics(std::make_unique<PhysicsWorld>(world)); });
    }
}

}  // namespace engine::physics
