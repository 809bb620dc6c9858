// The check that a list of points makes a polygon the simulation can use: 3 to 8 distinct
// points going round a convex outline once, in either direction. Depends on glm.
#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <string>

namespace engine::physics {

inline constexpr int kMaxPolygonPoints = 8;

// What is wrong with the points, or "" when they make a convex polygon.
std::string convex_polygon_problem(std::span<const glm::vec2> points);

}  // namespace engine::physics
