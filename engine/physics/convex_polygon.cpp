/*
 * Tests a point list in stages and returns the first problem found as text that can follow
 * "expected". The count comes first, then distinctness, then the corners. The order matters: the
 * corner loop relies on neighbouring points being apart, so no edge has zero length.
 */
#include "engine/physics/convex_polygon.h"

#include <box2d/b2_common.h>

#include <cmath>
#include <numbers>

namespace engine::physics {

namespace {
float cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

std::string convex_polygon_problem(std::span<const glm::vec2> points) {
    const std::size_t n = points.size();
    if (n < 3 || n > kMaxPolygonPoints)
        return "3 to " + std::to_string(kMaxPolygonPoints) + " points of a convex polygon, not " +
               std::to_string(n);
    // Box2D merges points closer than this, which would leave fewer corners than written.
    constexpr float kWeld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const glm::vec2 d = points[j] - points[i];
            if (d.x * d.x + d.y * d.y < kWeld * kWeld)
                return "distinct points, but points " + std::to_string(i) + " and " +
                       std::to_string(j) + " are the same";
        }
    // Every corner turns the same way, and the turns add up to one full turn (no star shapes).
    float sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 in = points[(i + 1) % n] - points[i];
        const glm::vec2 out = points[(i + 2) % n] - points[(i + 1) % n];
        const float c = cross(in, out);
        // The product of both edge lengths, so c / scale is the sine of the turn and the flatness
        // limit doesn't depend on the polygon's size.
        const float scale =
            std::sqrt((in.x * in.x + in.y * in.y) * (out.x * out.x + out.y * out.y));
        if (std::abs(c) <= 1e-6f * scale)
            return "a convex polygon, but the corner at point " + std::to_string((i + 1) % n) +
                   " is flat (its neighbours are in line with it)";
        // The first corner sets the direction, so either winding passes; c can't be zero after the
        // flat check.
        if (sign == 0) sign = c;
        if ((c > 0) != (sign > 0))
            return "a convex polygon, but the outline bends inward at point " +
                   std::to_string((i + 1) % n);
        turning += std::atan2(double(c), double(in.x * out.x + in.y * out.y));
    }
    // A square turns 4 times by pi/2, making 2 pi; a five-pointed star turns 5 times by 4 pi/5,
    // making 4 pi, and fails here though its corners all agree.
    if (std::abs(std::abs(turning) - 2 * std::numbers::pi) > 1e-3)
        return "a convex polygon, but the outline goes round more than once";
    return {};
}

}  // namespace engine::physics
