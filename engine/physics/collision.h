// What a component hears about a solid contact: the other collider, its object and body, how
// fast the two met and where. Depends on glm.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Object;
class RigidBody;

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Object* object = nullptr;         // the other collider's object
    RigidBody* rigid_body = nullptr;  // the body the other collider is a shape of, if any
    // The other's velocity minus this one's at the contact point, as they met (enter) or
    // parted (exit); y is 0.
    glm::vec3 relative_velocity{0.0f};
    // Where they first touched, in world space (at the height midway between the two objects).
    glm::vec3 point{0.0f};
};

}  // namespace engine
