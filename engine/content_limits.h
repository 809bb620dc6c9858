// Bounds on the numbers that content may hold, shared by the field readers and the components
// that check their own fields at load. Depends on nothing.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// Positions, scales and sizes in content stay within this many metres: far beyond any level,
// and small enough that the simulation's products of them stay finite.
inline constexpr float max_extent = 1e5f;

// "" when every value is within ±max_extent, else what was expected.
std::string extent_problem(std::initializer_list<float> values);

}  // namespace engine
