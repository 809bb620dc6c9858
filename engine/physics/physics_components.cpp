#include "engine/physics/physics_components.h"

#include "engine/reflect.h"

namespace engine::physics {

void register_components() {}

}  // namespace engine::physics
