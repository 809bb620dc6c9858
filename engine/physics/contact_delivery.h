// Delivers collected contact events to components: each side's hooks run on every live
// component of the collider's object and, when the collider is a shape on a child of a body, of
// the body's object too. Each call is guarded, so one failing handler does not stop the rest.
// Depends on the World and the contact events.
#pragma once

#include <span>

#include "engine/physics/contact_event.h"

namespace engine {
class World;
}

namespace engine::physics {

void deliver_contacts(World& world, std::span<const ContactEvent> events);

}  // namespace engine::physics
