// Shared by the World's timed parts. Depends on nothing.
#pragma once

namespace engine::world_parts {

// Times are sums of frame deltas; this absorbs their rounding when a wait is due exactly.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine::world_parts
