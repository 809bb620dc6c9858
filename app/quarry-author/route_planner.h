// The route planner: plans the computer driver's legs through a level from its layout, so a
// description can give the points to visit instead of hand-written legs. A Hybrid A* over a
// grid of position and heading: from each pose the car drives short arcs (two radii each way)
// and straights, forward and in reverse, its rectangle (grown by a margin) kept off every
// obstacle of the level's PlannerMap; a grid distance round the obstacles guides the search.
// A goal with a heading is entered along a straight line, as a bay is. The path is cut into
// legs at each goal and wherever the car changes direction, and each leg thinned to the few
// points the driver's pure pursuit needs. No randomness and one thread: the same layout gives
// the same legs, byte for byte. Depends on the level description and the planner's map.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/quarry-author/level_description.h"
#include "app/quarry-author/planner_map.h"
#include "game/state/vehicle_table.h"

namespace author {

// A point the car must reach: a stop (no heading: any way it faces) or a pose (the way the car
// faces there, degrees, 0 facing +z); a bay may be entered facing either way along it.
struct Goal {
    glm::vec2 at{0.0f};
    std::optional<float> heading;
    bool either_facing = false;
    std::string pointer;  // named in errors
};

struct PlannerOptions {
    // The car planned for (width, length) and the room kept round it.
    glm::vec2 car_size{2.0f, 5.2f};
    float margin = 0.4f;
    // The tightest turn the legs ask for (metres, of the car's centre), and the heading an arc
    // at that radius turns in one step (degrees): the step's length follows from both.
    float turn_radius = 5.5f;
    float heading_step = 15.0f;
    float cell = 0.5f;
    bool allow_reverse = true;
    // Costs on top of a metre driven: a metre in reverse, on a tight and on a wide arc, and a
    // change of direction (a stop and a new leg).
    float reverse_cost = 0.6f;
    float tight_cost = 0.3f;
    float wide_cost = 0.1f;
    float switch_cost = 12.0f;
    // A posed goal is reached along a straight at least this long, within these tolerances.
    float final_straight = 4.0f;
    float position_tolerance = 0.2f;
    float heading_tolerance = 4.0f;
    // How far (degrees) that straight may lean off the heading the car reaches it with.
    float line_tolerance = 3.0f;
    // The search gives up (the goal cannot be reached) after this many poses.
    int max_expansions = 300000;
    // A leg's points stay this close to the planned path.
    float simplify_tolerance = 0.1f;
};

// Options for legs every one of `vehicles` can drive: the largest body, and a turn no tighter
// than the widest of their turning circles (with room for the driver's cut corners).
PlannerOptions options_for(const std::vector<game::VehicleSpec>& vehicles);

// Plans from the level's start through `goals` in order. Throws engine::ContentError naming
// the level's file and the pointer of a goal that is inside an obstacle or cannot be reached.
std::vector<Leg> plan_route(const LevelDescription& level, const std::vector<Goal>& goals,
                            const PlannerOptions& options);
// The same on a given map from a given start (degrees), for layouts not read from a file.
std::vector<Leg> plan_route(const PlannerMap& map, const std::string& file, const Placed& start,
                            const std::vector<Goal>& goals, const PlannerOptions& options);

// The goals a parking level's hand-written legs visit: each leg's end pose, then its bay.
std::vector<Goal> parking_goals(const LevelDescription& level);

// A night level's goals: each point of its route (a stop: any heading), then into its night bay
// along the bay's heading.
std::vector<Goal> night_goals(const LevelDescription& level);
// The legs of a night level that leaves them out: its goals planned for every vehicle, with the
// level's own room round the car where it asks for one.
std::vector<Leg> plan_night_legs(const LevelDescription& level);

// Options for a ground that leaves the tyres `grip` of their grip (asphalt 1): a car on snow
// runs wide of the circle its wheels steer and slides on when it brakes, so the legs turn
// wider (the radius grows by half the grip lost) and keep more room round the car (half a metre
// for all the grip lost). The driver itself slows for bends and brakes for stops with the grip
// and brakes the car has there.
PlannerOptions on_grip(PlannerOptions options, float grip);
// A snow level's goals: each point of its route (a stop: any heading), to its last drop.
std::vector<Goal> snow_goals(const LevelDescription& level);
// The legs of a snow level that leaves them out: its goals planned for every vehicle on the
// lowest grip the level has (its packed snow or a patch's), with its own room where it asks for
// one (then grown as for the grip).
std::vector<Leg> plan_snow_legs(const LevelDescription& level);

// Whether each level can be planned from its start through its parking goals: an empty
// string for a level that plans, else the error.
struct LegCheck {
    int level = 0;
    std::string problem;
    double seconds = 0;
    int legs = 0;
};
// The check's options: those of options_for(vehicle_table()) with the room round the car the
// hand-written legs of the tightest bays leave (0.3 m); planned content keeps the default.
PlannerOptions parking_check_options();
std::vector<LegCheck> check_legs(const std::vector<LevelDescription>& levels,
                                 const PlannerOptions& options);

}  // namespace author
