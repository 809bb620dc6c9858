// Registers the physics module's component types with the type registry. Idempotent.
#pragma once

namespace engine::physics {

void register_components();

}  // namespace engine::physics
