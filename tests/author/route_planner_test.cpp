#include "app/quarry-author/route_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "app/quarry-author/authoring.h"
#include "engine/content_error.h"

namespace {

using author::Goal;
using author::Obstacle;
using author::PlannerMap;

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr const char* kFile = "content/night/level_03.json";

Obstacle wall(glm::vec2 from, glm::vec2 to, const std::string& what) {
    const glm::vec2 d = to - from;
    return PlannerMap::box((from + to) / 2.0f, {0.4f, glm::length(d)}, std::atan2(d.x, d.y) / kDeg,
                           what);
}

Goal pose(glm::vec2 at, float heading, const std::string& pointer) {
    Goal g;
    g.at = at;
    g.heading = heading;
    g.pointer = pointer;
    return g;
}

struct Layout {
    const char* name;
    std::vector<Obstacle> obstacles;
    Goal goal;
    // What the route must show: the last leg in reverse (1), forward (0) or either (-1), and a
    // point past this x.
    int reverses_in = 0;
    float passes_x = -1e9f;
};

// A 3 m bay at (0, 12) between two parked cars, with a wall at its back.
std::vector<Obstacle> bay_walls() {
    return {PlannerMap::box({-2.5f, 12}, {1.9f, 4.4f}, 0, "/parked_cars/0"),
            PlannerMap::box({2.5f, 12}, {1.9f, 4.4f}, 0, "/parked_cars/1"),
            wall({-6, 15.5f}, {6, 15.5f}, "/walls/0")};
}

}  // namespace

// The route from a start at (0, -15) facing +z to each layout's goal keeps the bare car off every
// obstacle, ends on the goal facing its way along a straight, and is the same on every run.
TEST(RoutePlanner, PlansCollisionFreeLegsThatEndOnTheGoal) {
    const std::vector<Layout> layouts = {
        {"an open lot, a bay ahead", {}, pose({0, 12}, 0, "/route/0")},
        {"a bay entered backwards", bay_walls(), pose({0, 12}, 180, "/route/0"), 1},
        {"a goal behind a wall",
         {wall({-20, 0}, {8, 0}, "/walls/0")},
         pose({0, 10}, 0, "/route/0"),
         -1,
         8.5f},
    };
    const author::PlannerOptions options = author::options_for(game::vehicle_table());
    author::Placed start;
    start.at = {0, -15};
    start.pointer = "/start";
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const PlannerMap map({40, 40}, l.obstacles);
        const auto legs = author::plan_route(map, kFile, start, {l.goal}, options);
        ASSERT_FALSE(legs.empty());
        float furthest_x = -1e9f;
        for (const author::Leg& leg : legs) {
            ASSERT_GE(leg.points.size(), 2u);
            for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
                const glm::vec2 a = leg.points[i], b = leg.points[i + 1];
                const float heading = std::atan2(b.x - a.x, b.y - a.y);
                for (float t = 0; t <= 1.0f; t += 0.05f) {
                    const glm::vec2 p = a + (b - a) * t;
                    const Obstacle* hit = map.hit({p, heading}, options.car_size / 2.0f);
                    EXPECT_EQ(hit, nullptr) << "at [" << p.x << ", " << p.y << "]: " << hit->what;
                    if (hit) return;
                    furthest_x = std::max(furthest_x, p.x);
                }
            }
        }
        const author::Leg& last = legs.back();
        const glm::vec2 end = last.points.back(), before = last.points[last.points.size() - 2];
        EXPECT_LT(glm::length(end - l.goal.at), 0.02f);
        glm::vec2 facing = glm::normalize(end - before);
        if (last.reverse) facing = -facing;
        const glm::vec2 want(std::sin(*l.goal.heading * kDeg), std::cos(*l.goal.heading * kDeg));
        EXPECT_GT(glm::dot(facing, want), std::cos(options.heading_tolerance * kDeg));
        EXPECT_GE(glm::length(end - before), options.final_straight - 0.05f);
        if (l.reverses_in >= 0) {
            EXPECT_EQ(last.reverse, l.reverses_in == 1);
        }
        EXPECT_GT(furthest_x, l.passes_x);
        const auto again = author::plan_route(map, kFile, start, {l.goal}, options);
        ASSERT_EQ(again.size(), legs.size());
        for (std::size_t i = 0; i < legs.size(); ++i) {
            EXPECT_EQ(again[i].points, legs[i].points);
            EXPECT_EQ(again[i].reverse, legs[i].reverse);
        }
    }
}

// A goal shut in by walls, or inside one, is an error naming the file and the goal's pointer.
TEST(RoutePlanner, NamesTheFileAndThePointOfAGoalItCannotReach) {
    const std::vector<Obstacle> boxed = {
        wall({-4, 6}, {4, 6}, "/walls/0"), wall({4, 6}, {4, 18}, "/walls/1"),
        wall({4, 18}, {-4, 18}, "/walls/2"), wall({-4, 18}, {-4, 6}, "/walls/3")};
    struct Case {
        const char* name;
        std::vector<Goal> goals;
        const char* message;
    };
    Goal stop;
    stop.at = {10, 0};
    stop.pointer = "/route/0";
    const std::vector<Case> cases = {
        {"shut in",
         {stop, pose({0, 12}, 0, "/route/1")},
         "content/night/level_03.json at /route/1: cannot be reached from /route/0"},
        {"inside a wall",
         {pose({4, 12}, 0, "/route/0")},
         "content/night/level_03.json at /route/0: expected a point where"},
    };
    author::Placed start;
    start.at = {0, -15};
    start.pointer = "/start";
    const PlannerMap map({40, 40}, boxed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            author::plan_route(map, kFile, start, c.goals, author::PlannerOptions{});
            ADD_FAILURE() << "planned";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), kFile);
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// Every parking level plans from its start through its hand-written legs' end poses to its bay
// (what `quarry-author --check-legs` reports).
TEST(RoutePlanner, PlansEveryParkingLevel) {
    const auto levels = author::read_parking_levels(std::string(QD_SOURCE_DIR) + "/content");
    for (const author::LegCheck& c : author::check_legs(levels, author::parking_check_options()))
        EXPECT_EQ(c.problem, "") << "level " << c.level;
}
