#include "platform/drive/waypoint_route.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

#include "engine/object.h"

namespace drive {

namespace {

// Each authored corner is read as the arc that rounds it off tangent to both legs, touching
// them at most this far from the corner (metres) and at most half way along either leg: points
// set on a circle give back its radius however densely they were placed, and a bare corner
// between long straights turns on a road-sized arc.
constexpr float kMaxTangent = 10.0f;
// The tightest bend a corner is read as, so even a reversal keeps a crawl going.
constexpr float kMinRadius = 2.0f;

float turn_between(glm::vec2 in, glm::vec2 out) {
    return std::abs(std::atan2(in.x * out.y - in.y * out.x, glm::dot(in, out)));
}

}  // namespace

std::size_t RouteShape::step(std::size_t index, std::ptrdiff_t offset) const {
    const auto n = static_cast<std::ptrdiff_t>(points.size());
    std::ptrdiff_t i = static_cast<std::ptrdiff_t>(index) + offset;
    if (closed)
        i = ((i % n) + n) % n;
    else
        i = std::clamp<std::ptrdiff_t>(i, 0, n - 1);
    return static_cast<std::size_t>(i);
}

void WaypointRoute::check_scene_data(const WaypointRoute& route, engine::SceneDataCheck& check) {
    if (auto p = route.points_problem(); !p.empty()) check.report("points", "expected " + p);
}

std::string WaypointRoute::points_problem() const {
    const std::size_t needed = closed_ ? 3 : 2;
    if (points_.size() < needed)
        return "at least " + std::to_string(needed) + " points for " +
               (closed_ ? "a closed" : "an open") + " route, found " +
               std::to_string(points_.size());
    float length = 0.0f;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const glm::vec3 d = points_[i] - points_[i - 1];
        length += std::hypot(d.x, d.z);
    }
    if (!(length > 0.0f) || !std::isfinite(length))
        return "points that are not all in the same place on the ground";
    return "";
}

void WaypointRoute::set_points(std::vector<glm::vec3> local_points, bool closed_loop) {
    std::swap(points_, local_points);
    std::swap(closed_, closed_loop);
    if (auto p = points_problem(); !p.empty()) {
        std::swap(points_, local_points);
        std::swap(closed_, closed_loop);
        throw std::invalid_argument("waypoint route: expected " + p);
    }
    built_ = false;
}

std::vector<glm::vec3> WaypointRoute::world_points() const {
    std::vector<glm::vec3> out;
    out.reserve(points_.size());
    const engine::Transform& t = transform();
    for (const glm::vec3& p : points_) out.push_back(t.transform_point(p));
    return out;
}

const RouteShape& WaypointRoute::shape() const {
    const engine::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (!built_ || position != built_position_ || rotation != built_rotation_) {
        built_position_ = position;
        built_rotation_ = rotation;
        rebuild();
    }
    return shape_;
}

std::uint64_t WaypointRoute::revision() const {
    shape();
    return revision_;
}

void WaypointRoute::rebuild() const {
    built_ = true;
    ++revision_;
    shape_ = RouteShape{};
    shape_.closed = closed_;
    if (!points_problem().empty()) return;

    std::vector<glm::vec2> corners;
    for (const glm::vec3& p : world_points()) {
        const glm::vec2 g(p.x, p.z);
        if (corners.empty() || glm::length(g - corners.back()) > 1e-4f) corners.push_back(g);
    }
    if (closed_ && corners.size() > 1 && glm::length(corners.front() - corners.back()) <= 1e-4f)
        corners.pop_back();
    if (closed_) corners.push_back(corners.front());
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    shape_.length = length;

    // Even spacing that fits the length exactly, so a loop closes on a whole step.
    const auto gaps = std::max<std::size_t>(
        closed_ ? 3 : 1, static_cast<std::size_t>(std::lround(length / kSpacing)));
    shape_.spacing = length / static_cast<float>(gaps);
    const std::size_t samples = closed_ ? gaps : gaps + 1;
    shape_.points.reserve(samples);
    std::size_t segment = 1;
    float segment_start = 0.0f;
    for (std::size_t i = 0; i < samples; ++i) {
        const float s = std::min(shape_.spacing * static_cast<float>(i), length);
        float segment_length = glm::length(corners[segment] - corners[segment - 1]);
        while (segment + 1 < corners.size() && s > segment_start + segment_length) {
            segment_start += segment_length;
            ++segment;
            segment_length = glm::length(corners[segment] - corners[segment - 1]);
        }
        const float along = segment_length > 0.0f ? (s - segment_start) / segment_length : 0.0f;
        shape_.points.push_back(corners[segment - 1] + (corners[segment] - corners[segment - 1]) *
                                                           std::clamp(along, 0.0f, 1.0f));
    }

    shape_.radius.assign(samples, std::numeric_limits<float>::infinity());
    // Corners j with a leg on each side: every corner of a loop (corners.back() is the first
    // again), the inner ones of an open route.
    const std::size_t legs = corners.size() - 1;
    float corner_at = 0.0f;
    for (std::size_t j = 0; j < legs; ++j) {
        const std::size_t in_leg = j == 0 ? legs - 1 : j - 1;
        if (j > 0) corner_at += glm::length(corners[j] - corners[j - 1]);
        if (!closed_ && j == 0) continue;
        const glm::vec2 in = corners[in_leg + 1] - corners[in_leg];
        const glm::vec2 out = corners[j + 1] - corners[j];
        const float turn = turn_between(in, out);
        if (turn < 1e-4f) continue;
        const float tangent =
            std::min({0.5f * glm::length(in), 0.5f * glm::length(out), kMaxTangent});
        const float radius = std::max(tangent / std::tan(0.5f * turn), kMinRadius);
        // The samples on the rounding arc, rounded outward so that the arcs of corners set on
        // one circle leave no sample between them.
        const auto last = static_cast<std::ptrdiff_t>(samples) - 1;
        const auto centre =
            std::min(static_cast<std::ptrdiff_t>(std::lround(corner_at / shape_.spacing)), last);
        const auto reach = static_cast<std::ptrdiff_t>(std::ceil(tangent / shape_.spacing));
        for (std::ptrdiff_t k = -reach; k <= reach; ++k) {
            const std::size_t i = shape_.step(static_cast<std::size_t>(centre), k);
            shape_.radius[i] = std::min(shape_.radius[i], radius);
        }
    }
}

}  // namespace drive
