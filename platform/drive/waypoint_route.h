// An authored route for computer drivers: ordered points on the track, a closed loop or open,
// and its shape resampled at even spacing with the bend radius at each sample, shared by every
// driver on it. Depends on the engine core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_data_check.h"

namespace drive {

// The route resampled on the ground plane (world x, z), every `spacing` metres of arc.
struct RouteShape {
    std::vector<glm::vec2> points;
    // Radius of the bend at each sample, metres: that of the arc rounding off the authored
    // corner it lies on; infinite on a straight.
    std::vector<float> radius;
    float spacing = 1.0f;
    float length = 0.0f;
    bool closed = true;
    std::size_t size() const { return points.size(); }
    // The sample `offset` places after `index`, wrapped on a loop and held at the ends of an
    // open route.
    std::size_t step(std::size_t index, std::ptrdiff_t offset) const;
};

class WaypointRoute : public engine::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("points", points_);
        v.field("closed", closed_);
        v.field("reverse", reverse_);
        v.check("points", [this] { return points_problem(); });
    }
    // Catches a route whose fields were left out altogether.
    static void check_scene_data(const WaypointRoute& route, engine::SceneDataCheck& check);

    // Replaces the points (in the route object's space); throws std::invalid_argument when
    // they cannot make a route.
    void set_points(std::vector<glm::vec3> local_points, bool closed_loop);
    // In driving order, in the route object's own space, so a placed track carries its route.
    const std::vector<glm::vec3>& points() const { return points_; }
    // After the last point the route runs back to the first.
    bool closed() const { return closed_; }
    // Drivers take it backwards, in reverse gear, their rear first: a manoeuvre such as backing
    // into a bay, not a road.
    bool reverse() const { return reverse_; }
    void set_reverse(bool reverse) { reverse_ = reverse; }
    // The points in world space.
    std::vector<glm::vec3> world_points() const;
    // The resampled shape, rebuilt when the points or the route's pose changed.
    const RouteShape& shape() const;
    // Raised whenever shape() was rebuilt, so drivers know to plan again.
    std::uint64_t revision() const;

    // "" when the points make a route, else what was expected.
    std::string points_problem() const;

    static constexpr float kSpacing = 1.0f;

private:
    void rebuild() const;

    // Written only by the loader and set_points, so a changed pose is all the shape must watch.
    std::vector<glm::vec3> points_;
    bool closed_ = true;
    bool reverse_ = false;

    mutable RouteShape shape_;
    mutable std::uint64_t revision_ = 0;
    mutable bool built_ = false;
    // The world pose the shape was built at.
    mutable glm::vec3 built_position_{0.0f};
    mutable glm::quat built_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace drive
