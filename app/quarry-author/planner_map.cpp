/*
 * Reduces a level to rectangles and circles on the ground and tells whether a car or a disc at
 * some spot touches one. Both constructors fill `obstacles_` and then call `sort_into_buckets`,
 * which stores, for each square of a coarse grid, the indices of the obstacles a short query from
 * there could touch. A query takes such a list from `near`, drops distant obstacles by their
 * bounding circles and runs the exact shape test on the rest. The y of a vec2 is the world's z;
 * obstacles are built from headings in degrees, while a `Pose` holds radians.
 */
#include "app/quarry-author/planner_map.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/quarry-author/dressing.h"

namespace author {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Sine goes to x and cosine to z because a heading of 0 faces +z: 0 gives (0, 1), a quarter turn
// gives (1, 0).
glm::vec2 direction(float heading_radians) {
    return {std::sin(heading_radians), std::cos(heading_radians)};
}

// Across is `along` turned a quarter to the right (+x for a heading of 0).
glm::vec2 across_of(glm::vec2 along) {
    return {along.y, -along.x};
}

// Separating axes of two rectangles (centre, half size, along).
bool rectangles_touch(glm::vec2 a_at, glm::vec2 a_half, glm::vec2 a_along, glm::vec2 b_at,
                      glm::vec2 b_half, glm::vec2 b_along) {
    const glm::vec2 d = b_at - a_at;
    // Across comes first, then along, to pair with half.x and half.y in the sums below.
    const glm::vec2 a_axes[2] = {across_of(a_along), a_along};
    const glm::vec2 b_axes[2] = {across_of(b_along), b_along};
    for (const glm::vec2* axes : {a_axes, b_axes})
        for (int k = 0; k < 2; ++k) {
            const glm::vec2 axis = axes[k];
            // Half the length of the rectangle's shadow on this axis: each half size, scaled by
            // how far its own axis leans towards the tested one.
            const float ra = a_half.x * std::abs(glm::dot(a_axes[0], axis)) +
                             a_half.y * std::abs(glm::dot(a_axes[1], axis));
            const float rb = b_half.x * std::abs(glm::dot(b_axes[0], axis)) +
                             b_half.y * std::abs(glm::dot(b_axes[1], axis));
            // One axis with a gap proves the two apart. Equality counts as apart: half widths of 1
            // and 1 with centres 2 apart give 2 >= 2, so sharing an edge is no touch.
            if (std::abs(glm::dot(d, axis)) >= ra + rb) return false;
        }
    return true;
}

// Clamps the centre, in the rectangle's own frame, to the nearest point of the rectangle and
// compares squared distances. A centre inside clamps to itself, so the gap is 0 and a positive
// radius touches.
bool circle_touches_rectangle(glm::vec2 c, float r, glm::vec2 at, glm::vec2 half, glm::vec2 along) {
    const glm::vec2 d = c - at;
    const float x = std::clamp(glm::dot(d, across_of(along)), -half.x, half.x);
    const float z = std::clamp(glm::dot(d, along), -half.y, half.y);
    const glm::vec2 nearest = at + across_of(along) * x + along * z;
    const glm::vec2 gap = c - nearest;
    return glm::dot(gap, gap) < r * r;
}

}  // namespace

Obstacle PlannerMap::box(glm::vec2 at, glm::vec2 size, float heading_degrees, std::string what) {
    Obstacle o;
    o.at = at;
    o.half = size / 2.0f;
    o.along = direction(heading_degrees * kDegrees);
    // Half the diagonal, so the circle holds the corners at any heading: a 6 by 8 box gets 5.
    o.reach = std::hypot(o.half.x, o.half.y);
    o.what = std::move(what);
    return o;
}

Obstacle PlannerMap::circle(glm::vec2 at, float radius, std::string what) {
    Obstacle o;
    o.round = true;
    o.at = at;
    o.half = {radius, radius};
    o.reach = radius;
    o.what = std::move(what);
    return o;
}

PlannerMap::PlannerMap(glm::vec2 lot, std::vector<Obstacle> obstacles)
    : lot_(lot), obstacles_(std::move(obstacles)) {
    sort_into_buckets();
}

void PlannerMap::sort_into_buckets() {
    // One square more than the lot needs, so that a point exactly on the far edge still has one: a
    // lot 30 wide gets 16 columns, and x = 15 falls in column 15.
    bx_ = static_cast<int>(std::ceil(lot_.x / kBucket)) + 1;
    bz_ = static_cast<int>(std::ceil(lot_.y / kBucket)) + 1;
    buckets_.assign(static_cast<std::size_t>(bx_ * bz_), {});
    all_.clear();
    // Half a square's diagonal, the furthest a query centre can lie from the middle of its own
    // square.
    const float corner = kBucket * 0.70711f;
    for (int z = 0; z < bz_; ++z)
        for (int x = 0; x < bx_; ++x) {
            const glm::vec2 c =
                -lot_ / 2.0f +
                glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f) * kBucket;
            auto& bucket = buckets_[static_cast<std::size_t>(z * bx_ + x)];
            // The limit adds up the obstacle's reach, the query's offset from the square's middle
            // and its longest reach, so no possible hit is left out. An obstacle of reach 1 is
            // listed up to about 1 + 1.41 + 4 = 6.41 away. Indices stay in ascending order, as in
            // `all_`, so both lists give the same first hit.
            for (std::size_t i = 0; i < obstacles_.size(); ++i)
                if (glm::length(obstacles_[i].at - c) < obstacles_[i].reach + corner + kNear)
                    bucket.push_back(static_cast<int>(i));
        }
    for (std::size_t i = 0; i < obstacles_.size(); ++i) all_.push_back(static_cast<int>(i));
}

const std::vector<int>* PlannerMap::near(glm::vec2 at, float reach) const {
    // A plain cast would round -0.5 up to 0 and pass a point outside the lot as column 0; floor
    // gives -1, which the check below catches.
    const int x = static_cast<int>(std::floor((at.x + lot_.x / 2) / kBucket));
    const int z = static_cast<int>(std::floor((at.y + lot_.y / 2) / kBucket));
    // The buckets promise nothing for a longer reach or a point off the grid, so such queries
    // search every obstacle.
    if (reach > kNear || x < 0 || z < 0 || x >= bx_ || z >= bz_) return &all_;
    return &buckets_[static_cast<std::size_t>(z * bx_ + x)];
}

PlannerMap::PlannerMap(const LevelDescription& d, float traffic_width) : lot_(d.lot) {
    // The lot's own walls stand outside its edge.
    const glm::vec2 h = d.lot / 2.0f + kLotWall / 2.0f;
    const float wide = d.lot.x + 2 * kLotWall, deep = d.lot.y + 2 * kLotWall;
    obstacles_.push_back(box({0, h.y}, {wide, kLotWall}, 0, "the lot's far wall"));
    obstacles_.push_back(box({0, -h.y}, {wide, kLotWall}, 0, "the lot's near wall"));
    obstacles_.push_back(box({h.x, 0}, {kLotWall, deep}, 0, "the lot's right wall"));
    obstacles_.push_back(box({-h.x, 0}, {kLotWall, deep}, 0, "the lot's left wall"));
    auto segment = [&](glm::vec2 from, glm::vec2 to, float thickness, const std::string& what) {
        const glm::vec2 dir = to - from;
        const float length = std::hypot(dir.x, dir.y);
        // The arguments are x then z, to match `direction`: a wall from (0, 0) to (3, 0) gets 90
        // degrees and length 3.
        const float heading = std::atan2(dir.x, dir.y) / kDegrees;
        obstacles_.push_back(box((from + to) / 2.0f, {thickness, length}, heading, what));
    };
    for (std::size_t i = 0; i < d.walls.size(); ++i)
        segment(d.walls[i].from, d.walls[i].to, d.walls[i].thickness,
                "/walls/" + std::to_string(i));
    for (const Placed& car : d.parked_cars)
        obstacles_.push_back(box(car.at, kParkedCarSize, car.heading, car.pointer));
    for (const Placed& cone : d.cones)
        obstacles_.push_back(circle(cone.at, kConeRadius, cone.pointer));
    for (const Prop& p : d.props) {
        if (!p.solid) continue;
        obstacles_.push_back(p.shape == PropShape::Circle
                                 ? circle(p.at, p.size.x / 2, p.pointer)
                                 : box(p.at, {p.size.x, p.size.z}, p.heading, p.pointer));
    }
    for (const DressingItem& item : d.dressing.items) {
        if (!item.solid) continue;
        const DressingFootprint f = solid_footprint(item);
        obstacles_.push_back(f.round ? circle(item.at, f.radius, item.pointer)
                                     : box(item.at, f.size, item.heading, item.pointer));
    }
    for (const Area& zone : d.end_zones)
        obstacles_.push_back(box(zone.at, zone.size, zone.heading, zone.pointer));
    // A traffic car sweeps its lane, as wide as it is, and runs half its length past each
    // point where it turns or turns round.
    for (const Traffic& t : d.traffic) {
        auto lane = [&](glm::vec2 from, glm::vec2 to) {
            const glm::vec2 dir = to - from;
            const float length = std::hypot(dir.x, dir.y);
            // Two equal points have no direction, and the division below would be by zero.
            if (length <= 0) return;
            const glm::vec2 run = dir / length * (kParkedCarSize.y / 2);
            segment(from - run, to + run, traffic_width, t.pointer);
        };
        for (std::size_t i = 0; i + 1 < t.points.size(); ++i) lane(t.points[i], t.points[i + 1]);
        // With only two points the closing lane would cover the same ground as the first.
        if (t.loop && t.points.size() > 2) lane(t.points.back(), t.points.front());
    }
    sort_into_buckets();
}

// The result points into `obstacles_`, so it must not outlive the map.
const Obstacle* PlannerMap::hit(const Pose& pose, glm::vec2 car_half) const {
    const glm::vec2 along = direction(pose.heading);
    const float reach = std::hypot(car_half.x, car_half.y);
    for (const int i : *near(pose.at, reach)) {
        const Obstacle& o = obstacles_[static_cast<std::size_t>(i)];
        const glm::vec2 d = o.at - pose.at;
        const float r = reach + o.reach;
        if (glm::dot(d, d) >= r * r) continue;
        const bool touch = o.round
                               ? circle_touches_rectangle(o.at, o.half.x, pose.at, car_half, along)
                               : rectangles_touch(pose.at, car_half, along, o.at, o.half, o.along);
        if (touch) return &o;
    }
    return nullptr;
}

const Obstacle* PlannerMap::hit(glm::vec2 at, float radius) const {
    for (const int i : *near(at, radius)) {
        const Obstacle& o = obstacles_[static_cast<std::size_t>(i)];
        const glm::vec2 d = o.at - at;
        const float r = radius + o.reach;
        if (glm::dot(d, d) >= r * r) continue;
        const bool touch = o.round ? glm::dot(d, d) < (radius + o.half.x) * (radius + o.half.x)
                                   : circle_touches_rectangle(at, radius, o.at, o.half, o.along);
        if (touch) return &o;
    }
    return nullptr;
}

}  // namespace author
