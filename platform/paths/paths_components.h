// Registers the waypoint mover package's component types with the type registry. Idempotent.
// The package sits above the engine, so the game (and the paths tests) call this themselves.
#pragma once

namespace paths {

void register_components();

}  // namespace paths
