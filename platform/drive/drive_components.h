// Registers the vehicle package's component types with the type registry. Idempotent. The
// package sits above the engine, so the game (and the drive tests) call this themselves.
#pragma once

namespace drive {

void register_components();

}  // namespace drive
