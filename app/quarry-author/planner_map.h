// What the route planner must keep the car off, taken from a level description: the lot's edge
// and walls, parked cars, cones, solid props and dressing, end zones and the lanes of the
// traffic, as rectangles and circles on the ground, and the test of a car's rectangle against
// them. Depends on the level description and the dressing's footprints.
#pragma once

#include <string>
#include <vector>

#include "app/quarry-author/level_description.h"

namespace author {

// A rectangle (centre, half size across and along, unit vector along) or a circle.
struct Obstacle {
    bool round = false;
    glm::vec2 at{0.0f};
    glm::vec2 half{0.0f};  // across, along; the radius in x for a circle
    glm::vec2 along{0.0f, 1.0f};
    float reach = 0.0f;  // the radius of a circle round it, for a quick miss
    std::string what;    // the description's pointer of what it came from
};

// A pose of the car's centre: heading in radians (0 faces +z, π/2 faces +x).
struct Pose {
    glm::vec2 at{0.0f};
    float heading = 0.0f;
};

class PlannerMap {
public:
    // Everything solid of `level`, and what the car should not enter (end zones, the lanes the
    // traffic drives, as wide as a traffic car).
    explicit PlannerMap(const LevelDescription& level, float traffic_width = kParkedCarSize.x);
    // The map with only these obstacles, in a lot of this size (the tests' layouts).
    PlannerMap(glm::vec2 lot, std::vector<Obstacle> obstacles);

    // The first obstacle a car rectangle (half width, half length) at `pose` touches, or null.
    const Obstacle* hit(const Pose& pose, glm::vec2 car_half) const;
    // The first obstacle a circle touches, or null.
    const Obstacle* hit(glm::vec2 at, float radius) const;
    glm::vec2 lot() const { return lot_; }
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }

    static Obstacle box(glm::vec2 at, glm::vec2 size, float heading_degrees, std::string what);
    static Obstacle circle(glm::vec2 at, float radius, std::string what);

private:
    // The obstacles near each square of a coarse grid over the lot, for queries reaching no
    // further than kNear from their centre: most tests look at a handful, not all.
    static constexpr float kBucket = 2.0f, kNear = 4.0f;
    void sort_into_buckets();
    const std::vector<int>* near(glm::vec2 at, float reach) const;

    glm::vec2 lot_;
    std::vector<Obstacle> obstacles_;
    int bx_ = 0, bz_ = 0;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> all_;
};

}  // namespace author
