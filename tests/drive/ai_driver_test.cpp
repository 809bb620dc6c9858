#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "centreline.h"
#include "engine/content_error.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_format.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/ai_driver_log_items.h"
#include "platform/drive/brake_zone.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/waypoint_route.h"

using drive::AiDriver;
using drive::CarController;
using drive::DriveInput;
using drive_test::Centreline;
using engine::testing::Harness;
using engine::testing::step_physics;

namespace {

// The fixture track: a closed loop of two 299 m straights joined by a 30 m sweeper and a 10 m
// hairpin, with a 50 km/h brake zone on the straight before the sweeper, authored for a road
// 12 m wide.
constexpr float kRoadHalfWidth = 6.0f;
// How far over a zone's target the car may be while its centre is in the zone.
constexpr float kZoneToleranceKmh = 2.0f;
// Turns seconds into physics steps, so it has to agree with engine::Time::kFixedDelta: 15 * 50
// gives the 750 steps that stand for 15 s.
constexpr int kStepsPerSecond = 50;

// Parsed and dumped again because load_scene takes the scene as text; a broken fixture therefore
// already fails here, while it is read.
std::string fixture_text() {
    return engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/quarry_loop.json").dump();
}

class LoopTrack : public ::testing::Test {
protected:
    // Registration comes before the load, which looks up component types by name. The delta is set
    // before the first tick so that this frame is as long as a physics step.
    void SetUp() override {
        drive::register_components();
        h.set_delta(engine::Time::kFixedDelta);
        h.load_scene(fixture_text(), "quarry_loop.json");
        // The first frame starts the components; every step after it is theirs.
        h.tick();
    }
    AiDriver& driver() { return h.component<AiDriver>("/Car"); }
    CarController& car() { return h.component<CarController>("/Car"); }
    glm::vec3 car_at() { return h.object("/Car").transform().position(); }
    // Built afresh from the route's current world points, so a caller that measures in a loop
    // should keep the result, as the lap test does.
    Centreline centreline() {
        return Centreline(h.component<drive::WaypointRoute>("/Track").world_points());
    }
    // Whether the car's centre is inside the zone's box.
    bool in_zone() {
        const engine::Object& zone = h.object("/SweeperBrakes");
        // Undoing the zone's rotation turns the test into two comparisons along the box's own
        // axes: a box 14 m wide holds a centre up to 7 m either side. The box is taken as centred
        // on its object and unscaled, and height is ignored.
        const glm::vec3 local =
            glm::inverse(zone.transform().rotation()) * (car_at() - zone.transform().position());
        const glm::vec3 size = zone.get_component<engine::BoxCollider>()->size();
        return std::abs(local.x) <= size.x / 2 && std::abs(local.z) <= size.z / 2;
    }
    Harness h;
};

// Exact comparison is intended: the callers ask whether an input was left untouched, and a
// tolerance would hide a driver that still writes nearly the same values.
bool same_input(const DriveInput& a, const DriveInput& b) {
    return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer &&
           a.handbrake == b.handbrake;
}

}  // namespace

TEST_F(LoopTrack, LapsOnTheRoadHeedingTheZoneNearTheCarsLimit) {
    // The fixture's car, and two others the same driver must handle: a slow van with little
    // grip and a long wheel base, and a quick car that brakes hard.
    struct Case {
        const char* car;
        std::optional<drive::CarTuning> tuning;
    };
    // Fields not set here keep the CarTuning defaults, so a change to those defaults also changes
    // the van and the quick car.
    drive::CarTuning van;
    van.mass = 2800;
    van.max_speed_kmh = 95;
    van.acceleration = 1.8f;
    van.brake_deceleration = 5.5f;
    van.max_steer_angle = 0.5f;
    van.wheel_base = 3.6f;
    van.grip = 0.7f;
    drive::CarTuning quick;
    quick.max_speed_kmh = 170;
    quick.acceleration = 4.5f;
    quick.brake_deceleration = 9.0f;
    quick.wheel_base = 2.4f;
    quick.grip = 1.1f;
    for (const Case& c :
         {Case{"fixture car", std::nullopt}, Case{"van", van}, Case{"quick", quick}}) {
        SCOPED_TRACE(c.car);
        // The scene is loaded again for each car so that position, speed and plan start afresh.
        // The tuning goes on after the tick, so the driver has to cope with a car whose limits
        // change once it has started.
        h.load_scene(fixture_text(), "quarry_loop.json");
        h.tick();
        if (c.tuning) car().set_tuning(*c.tuning);

        const Centreline line = centreline();
        const float zone_target = h.component<drive::BrakeZone>("/SweeperBrakes").target_speed;
        float worst_off_line = 0.0f;
        float fastest_in_zone = 0.0f;
        // Guards the speed check: a car that never entered the zone would leave fastest_in_zone at
        // 0 and pass it for nothing.
        int steps_in_zone = 0;
        std::vector<double> crossings;  // game time of each pass over the route's first point
        float last_along = line.locate(car_at()).along;
        const int limit_steps = 300 * kStepsPerSecond;
        for (int step = 0; step < limit_steps && crossings.size() < 4; ++step) {
            step_physics(h, 1);
            const drive_test::OnLine on = line.locate(car_at());
            worst_off_line = std::max(worst_off_line, on.distance);
            // The distance along the loop drops from nearly its full length to nearly 0 at the
            // first point. Asking for a drop of more than half a length leaves out small backward
            // slips: on a 700 m loop, 699 to 1 counts and 300 to 299 does not.
            if (on.along < last_along - line.length() / 2) crossings.push_back(h.time().time());
            last_along = on.along;
            if (in_zone()) {
                ++steps_in_zone;
                fastest_in_zone = std::max(fastest_in_zone, car().speed_kmh());
            }
        }
        ASSERT_EQ(crossings.size(), 4u) << "three full laps after the first pass of the line";
        EXPECT_LT(worst_off_line, kRoadHalfWidth);
        EXPECT_GT(steps_in_zone, 0);
        EXPECT_LE(fastest_in_zone, zone_target + kZoneToleranceKmh);

        // The car's limit: full grip in every bend, full throttle and brakes elsewhere, top
        // speed as a cap (a forward and a backward pass over the authored route; see
        // limit_lap).
        const drive::CarTuning& t = car().tuning();
        // The centreline works in metres and seconds, hence the division by 3.6: 170 km/h goes in
        // as 47.2 m/s. The tuning is read back from the car, so the limit fits the case being
        // driven.
        const double limit =
            line.limit_lap(t.grip, t.max_speed_kmh / 3.6f, t.acceleration, t.brake_deceleration);
        // Four crossings bound three laps, each timed from one crossing to the next, which keeps
        // the standing start out. With a limit of 40 s a lap has to take between 40 and 48 s.
        for (std::size_t lap = 1; lap < crossings.size(); ++lap) {
            const double time = crossings[lap] - crossings[lap - 1];
            SCOPED_TRACE("flying lap " + std::to_string(lap) + ": " + std::to_string(time) +
                         " s, limit " + std::to_string(limit) + " s");
            EXPECT_GE(time, limit) << "no lap beats the physical limit";
            EXPECT_LE(time, 1.2 * limit);
        }
    }
}

TEST_F(LoopTrack, MaximumSpeedZeroStopsTheCarAndARaisedOneSetsItOff) {
    step_physics(h, 15 * kStepsPerSecond);
    ASSERT_GT(car().speed_kmh(), 40.0f);
    // As an AISpeed volume sets it: by name.
    EXPECT_TRUE(driver().call("set_max_speed_kmh", 0.0f));
    step_physics(h, 12 * kStepsPerSecond);
    EXPECT_NEAR(car().speed_kmh(), 0.0f, 0.5f);
    // Position is checked as well as speed because a creeping car could pass the speed check: 0.5
    // km/h is 0.14 m/s, which over these 3 s would cover about 0.4 m, far beyond the 0.05 m
    // allowed.
    const glm::vec3 stopped = car_at();
    step_physics(h, 3 * kStepsPerSecond);
    EXPECT_LT(glm::length(car_at() - stopped), 0.05f) << "it stays stopped";
    EXPECT_EQ(car().input().throttle, 0.0f);

    // The car has been standing for seconds by now, so this also shows that a stop caused by a
    // zero maximum is not taken for the end of the journey.
    driver().set_max_speed_kmh(60.0f);
    step_physics(h, 10 * kStepsPerSecond);
    EXPECT_GT(car().speed_kmh(), 20.0f);
    EXPECT_LE(car().speed_kmh(), 60.0f + kZoneToleranceKmh);
}

TEST_F(LoopTrack, DisablingMidLapStopsItsInputAtOnceAndForGood) {
    step_physics(h, 10 * kStepsPerSecond);
    // The driver must be pressing a pedal at this moment; otherwise the zero input expected after
    // the disable could have been there already.
    ASSERT_GT(car().input().throttle + car().input().brake, 0.0f);
    driver().set_enabled(false);
    // No step runs between the disable and this check, so the driver has to clear the input while
    // being disabled. Left to a later step, its last throttle would stay on the controller.
    EXPECT_TRUE(same_input(car().input(), DriveInput{})) << "zero input on the disable itself";

    // Someone else drives now; the driver does not overwrite them.
    const DriveInput player{0.3f, 0.0f, -0.5f, false};
    car().set_input(player);
    step_physics(h, 2 * kStepsPerSecond);
    // For 100 steps the input must stay exactly as set. Zeroing it again on each step would fail
    // here just as steering would.
    EXPECT_TRUE(same_input(car().input(), player));

    driver().set_enabled(true);
    step_physics(h, 1);
    EXPECT_FALSE(same_input(car().input(), player)) << "back at the wheel once enabled";
}

// Two separate harnesses run the same 3000 steps. Anything that differs between runs, such as
// wall-clock time, unseeded random numbers or an order taken from addresses, would show up in the
// final pose.
TEST(AiDriverDeterminism, SameLapGivesBitIdenticalPosesAfterOneMinute) {
    drive::register_components();
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    auto run = [] {
        Harness h;
        h.set_delta(engine::Time::kFixedDelta);
        h.load_scene(fixture_text(), "quarry_loop.json");
        h.tick();
        step_physics(h, 60 * kStepsPerSecond);
        const engine::Transform& t = h.object("/Car").transform();
        // Copied into a Pose because the transform belongs to the harness, which is destroyed when
        // the lambda returns.
        return Pose{t.position(), t.rotation()};
    };
    const Pose a = run();
    const Pose b = run();
    // Bytes are compared instead of values, so a difference in the last bit counts, and so does
    // 0.0 against -0.0, which == would call equal.
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0);
    EXPECT_GT(glm::length(a.position), 1.0f) << "it did drive";
}

namespace {

// A car at the origin facing +z, with the given driver fields, and the given extra objects.
std::string yard(const std::string& driver_fields, const std::string& objects) {
    // The objects text must hold at least one object and no trailing comma, because the car is
    // appended after a comma of its own. The driver fields go in as the inside of a JSON object,
    // without its braces.
    return R"({"name": "Yard", "objects": [)" + objects +
           R"(, {"name": "Car", "components": [
            {"type": "RigidBody", "fields": {"mass": 1200}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1, 4.2]}},
            {"type": "CarController"},
            {"type": "AiDriver", "fields": {)" +
           driver_fields + "}}]}]}";
}

// Both strings go into the JSON as they are: the name must need no escaping, and the points must
// already be a JSON array of positions.
std::string route_object(const std::string& name, const std::string& points, bool closed) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "WaypointRoute", "fields": {
        "closed": )" +
           (closed ? "true" : "false") + R"(, "points": )" + points + "}}]}";
}

}  // namespace

// The driver fields name no route, so the choice is left to distance: Near starts under the car
// while Far is 500 m away. The 80 m take about 5 s at 60 km/h, so the 30 s leave plenty of time to
// stop and show that the car stays there.
TEST(AiDriverRoute, WithoutARouteItTakesTheNearestAndStopsAtTheEndOfAnOpenOne) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    h.load_scene(yard(R"("max_speed": 60)",
                      route_object("Far", "[[500, 0, 0], [500, 0, 100]]", false) + ", " +
                          route_object("Near", "[[0, 0, 0], [0, 0, 80]]", false)));
    h.tick();
    step_physics(h, 30 * kStepsPerSecond);
    auto& driver = h.component<AiDriver>("/Car");
    ASSERT_EQ(driver.current_route(), &h.component<drive::WaypointRoute>("/Near"));
    EXPECT_TRUE(h.log().has(drive::log_items::ai_driver_route_found, "\"/Near\""));
    const glm::vec3 at = h.object("/Car").transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.5f);
    EXPECT_NEAR(at.z, 80.0f, 0.25f) << "stopped at the end of the route";
    EXPECT_NEAR(h.component<CarController>("/Car").speed_kmh(), 0.0f, 0.5f);
}

// The two routes leave the origin at right angles, so the position alone tells which was followed:
// +z for the field's route, +x for the one given in code. The switch comes after the first tick,
// when the driver has already started with /Ahead.
TEST(AiDriverRoute, ARouteGivenInCodeReplacesTheFieldOne) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    h.load_scene(yard(R"("route": "/Ahead", "max_speed": 40)",
                      route_object("Ahead", "[[0, 0, 0], [0, 0, 200]]", false) + ", " +
                          route_object("Right", "[[0, 0, 0], [200, 0, 0]]", false)));
    h.tick();
    auto& driver = h.component<AiDriver>("/Car");
    driver.set_route(&h.component<drive::WaypointRoute>("/Right"));
    step_physics(h, 10 * kStepsPerSecond);
    const glm::vec3 at = h.object("/Car").transform().position();
    EXPECT_GT(at.x, 20.0f) << "turned onto the route given in code";
    EXPECT_LT(std::abs(at.z), 10.0f);
}

TEST(AiDriverRoute, AZonePlacedAfterThePlanStillHoldsItsTargetInside) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    h.load_scene(
        yard(R"("max_speed": 60)", route_object("Road", "[[0, 0, 0], [0, 0, 400]]", false)));
    h.tick();
    step_physics(h, 8 * kStepsPerSecond);
    auto& car = h.component<CarController>("/Car");
    ASSERT_GT(car.speed_kmh(), 55.0f);

    // 60 m long, starting 40 m ahead of the car: the plan never saw it, so only its volume
    // tells the driver.
    const float start = h.object("/Car").transform().position().z + 40.0f;
    engine::Object& zone = h.world().create_object("LateZone");
    // Kept inactive while it is put together, so that it comes into play with its size, trigger
    // flag and target speed all set. The collider is added before the BrakeZone, which needs a
    // trigger collider on its object.
    zone.set_active(false);
    // A box is placed by its middle: 60 m long and centred 30 m past start, it covers start to
    // start + 60.
    zone.transform().set_position({0, 0, start + 30.0f});
    auto& box = zone.add_component<engine::BoxCollider>();
    box.set_size({14, 1, 60});
    box.set_trigger(true);
    zone.add_component<drive::BrakeZone>().target_speed = 20.0f;
    zone.set_active(true);

    // The starting values lie outside any real speed, so the first sample replaces both. The
    // samples begin 25 m in because slowing from 60 to 20 km/h over that distance already takes
    // about 4.9 m/s² of braking.
    float slowest_late_in_zone = 1e9f, fastest_late_in_zone = 0.0f;
    while (h.object("/Car").transform().position().z < start + 60.0f) {
        step_physics(h, 1);
        const float z = h.object("/Car").transform().position().z;
        // Past the first 25 m the brakes have had their time.
        if (z > start + 25.0f && z < start + 60.0f) {
            fastest_late_in_zone = std::max(fastest_late_in_zone, car.speed_kmh());
            slowest_late_in_zone = std::min(slowest_late_in_zone, car.speed_kmh());
        }
    }
    EXPECT_LE(fastest_late_in_zone, 20.0f + kZoneToleranceKmh);
    EXPECT_GT(slowest_late_in_zone, 10.0f) << "held near the target, not stopped";
    step_physics(h, 5 * kStepsPerSecond);
    EXPECT_GT(car.speed_kmh(), 40.0f) << "off again once out of the zone";
}

namespace {

// Parked cars either side of a bay 3.2 m wide at z = 12 whose way in is +z, and the car on the
// aisle at z = 2 facing +x, past the bay, with a reverse route from there into the bay: back
// along the aisle, round a 5 m arc, straight in.
std::string bay_between_cars() {
    // This text ends with the brace that closes the object, so it must follow an object left open
    // after its transform.
    const std::string parked =
        R"("components": [{"type": "BoxCollider", "fields": {"size": [1.9, 1.4, 4.4]}}]})";
    // The arc runs round (5, 7) in x and z with a point every 15°: the second is at 5 - 5 sin 15°
    // = 3.71 and 7 - 5 cos 15° = 2.17. The car faces +x while the route sets off towards -x, so it
    // can be followed tail first from the start.
    return R"({"name": "Bay", "objects": [
        {"name": "Left", "transform": {"position": [-3.2, 0, 12]}, )" +
           parked + R"(,
        {"name": "Right", "transform": {"position": [3.2, 0, 12]}, )" +
           parked + R"(,
        {"name": "Back", "components": [{"type": "WaypointRoute", "fields": {"closed": false,
            "reverse": true, "points": [[8, 0, 2], [5, 0, 2], [3.71, 0, 2.17], [2.5, 0, 2.67],
            [1.46, 0, 3.46], [0.67, 0, 4.5], [0.17, 0, 5.71], [0, 0, 7], [0, 0, 12.5]]}}]},
        {"name": "Car", "transform": {"position": [8, 0, 2], "rotation": [0, 90, 0]},
         "components": [{"type": "RigidBody", "fields": {"mass": 1200}},
            {"type": "BoxCollider", "fields": {"size": [1.9, 1.4, 4.4]}},
            {"type": "CarController"},
            {"type": "AiDriver", "fields": {"route": "/Back", "reverse_speed": 7}}]}]})";
}

}  // namespace

// The loop ends on arrival or after 40 s, whichever is first, so a car that never gets there fails
// the assertion after it instead of hanging the test.
TEST(AiDriverManoeuvres, BacksIntoABayBetweenCarsAndStopsStraightAtItsEnd) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    h.load_scene(bay_between_cars());
    h.tick();
    auto& driver = h.component<AiDriver>("/Car");
    auto& car = h.component<CarController>("/Car");
    const engine::Transform& pose = h.object("/Car").transform();
    float fastest_forward = 0.0f, fastest_back = 0.0f;
    for (int step = 0; step < 40 * kStepsPerSecond && !driver.arrived(); ++step) {
        step_physics(h, 1);
        fastest_forward = std::max(fastest_forward, car.speed_kmh());
        // Speed is negative in reverse, so it is negated to keep the fastest backward speed as a
        // positive number.
        fastest_back = std::max(fastest_back, -car.speed_kmh());
        // The parked cars' inner sides are 2.25 m from the bay's middle; the car is 0.95 m to
        // its sides, so once beside them it stays within 1.3 m of the middle.
        if (pose.position().z > 9.0f) {
            ASSERT_LT(std::abs(pose.position().x), 1.3f);
        }
    }
    ASSERT_TRUE(driver.arrived());
    EXPECT_NEAR(pose.position().x, 0.0f, 0.15f);
    EXPECT_NEAR(pose.position().z, 12.5f, 0.3f);
    // The absolute value is needed because a half turn can read as either sign: 179° and -179° are
    // both one degree from straight.
    const float yaw = engine::physics::yaw_of(pose.rotation()) * 180.0f / std::numbers::pi_v<float>;
    EXPECT_NEAR(std::abs(yaw), 180.0f, 3.0f) << "straight in the bay, nose out";
    EXPECT_LT(fastest_forward, 1.0f) << "it never drove forward";
    EXPECT_LE(fastest_back, 7.0f + kZoneToleranceKmh);

    // A new route is a new journey: not arrived until its end.
    driver.set_route(&h.component<drive::WaypointRoute>("/Back"));
    // Asked without a step in between and with the very same route, so set_route itself has to
    // clear the arrival, even when the route does not change.
    EXPECT_FALSE(driver.arrived());
}

// On this 90 m road the last stretch starts at z = 78. The car must already be down to 9 km/h
// there, with 2 km/h to spare, so the braking has to be done before the stretch and not inside it.
TEST(AiDriverManoeuvres, KeepsToTheFinalSpeedOverTheLastStretch) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    h.load_scene(yard(R"("max_speed": 60, "final_approach": 12, "final_speed": 9)",
                      route_object("Road", "[[0, 0, 0], [0, 0, 90]]", false)));
    h.tick();
    auto& driver = h.component<AiDriver>("/Car");
    auto& car = h.component<CarController>("/Car");
    float fastest = 0.0f, fastest_near_end = 0.0f;
    for (int step = 0; step < 40 * kStepsPerSecond && !driver.arrived(); ++step) {
        step_physics(h, 1);
        fastest = std::max(fastest, car.speed_kmh());
        if (h.object("/Car").transform().position().z > 90.0f - 12.0f)
            fastest_near_end = std::max(fastest_near_end, car.speed_kmh());
    }
    EXPECT_TRUE(driver.arrived());
    // Without this check a driver that crawled at the final speed all the way would pass as well.
    EXPECT_GT(fastest, 50.0f) << "fast until the last stretch";
    EXPECT_LE(fastest_near_end, 9.0f + kZoneToleranceKmh);
    EXPECT_NEAR(h.object("/Car").transform().position().z, 90.0f, 0.3f);
}

// A person's slowness: the car moves off a while after each route it is given, its pedals follow
// the driver late, and it still stops where the route ends (its braking counts the lag in).
TEST(AiDriverManoeuvres, MovesOffLateReactsLateAndStillStopsAtTheEnd) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    h.load_scene(yard(R"("max_speed": 40, "move_off_delay": 1.5, "reaction_time": 0.5)",
                      route_object("Road", "[[0, 0, 0], [0, 0, 60]]", false)));
    h.tick();
    auto& driver = h.component<AiDriver>("/Car");
    const engine::Transform& pose = h.object("/Car").transform();
    // Held for the move-off delay and the first reaction, then away.
    step_physics(h, kStepsPerSecond * 19 / 10);
    EXPECT_LT(pose.position().z, 0.05f) << "still waiting after 1.9 s";
    EXPECT_FALSE(h.log().has(drive::log_items::ai_driver_backing_out)) << "waiting is not stuck";
    step_physics(h, kStepsPerSecond);
    EXPECT_GT(pose.position().z, 0.3f) << "moving off by 2.9 s";
    for (int step = 0; step < 30 * kStepsPerSecond && !driver.arrived(); ++step) step_physics(h, 1);
    ASSERT_TRUE(driver.arrived());
    EXPECT_NEAR(pose.position().z, 60.0f, 0.5f) << "the lag costs it at most half a metre";

    // A new route (the next leg) means another wait before it moves.
    h.component<drive::WaypointRoute>("/Road").set_points({{0, 0, 60}, {0, 0, 90}}, false);
    driver.set_route(&h.component<drive::WaypointRoute>("/Road"));
    step_physics(h, kStepsPerSecond);
    EXPECT_NEAR(pose.position().z, 60.0f, 0.5f) << "waits again on the next leg";
}

// The wall's near face is at z = 3.0 and the nose at 0.8 + 2.1 = 2.9, so 0.1 m is free. At z =
// 1.2, where the route turns, the nose would be at 3.3, inside the wall. Once the car is turned
// along the wall its side is at 1.2 + 0.9 = 2.1 and it fits.
TEST(AiDriverManoeuvres, HeldFastByAWallItBacksOffAndDrivesOn) {
    drive::register_components();
    Harness h;
    h.set_delta(engine::Time::kFixedDelta);
    // The car's nose is at a wall and its route turns sharp right along it: driving on, the
    // front corner only presses into the wall.
    h.load_scene(R"({"name": "Wall", "objects": [
        {"name": "Wall", "transform": {"position": [0, 0, 3.5]},
         "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 1]}}]},
        {"name": "Road", "components": [{"type": "WaypointRoute", "fields": {"closed": false,
            "points": [[0, 0, 0.8], [0, 0, 1.2], [6, 0, 1.2], [25, 0, 1.2]]}}]},
        {"name": "Car", "transform": {"position": [0, 0, 0.8]}, "components": [
            {"type": "RigidBody", "fields": {"mass": 1200}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1, 4.2]}},
            {"type": "CarController"},
            {"type": "AiDriver", "fields": {"route": "/Road", "max_speed": 20}}]}]})");
    h.tick();
    auto& car = h.component<CarController>("/Car");
    // Held by the game (a kinematic body), it is not stuck: it waits.
    auto& body = h.component<engine::RigidBody>("/Car");
    body.set_kinematic(true);
    step_physics(h, 3 * kStepsPerSecond);
    // The log keeps what was written, so this has to be checked before the body is released;
    // afterwards the entry is expected.
    EXPECT_FALSE(h.log().has(drive::log_items::ai_driver_backing_out));
    body.set_kinematic(false);
    // Starts at 0 and only falls when the car reverses, so it stays 0 for a car that got away
    // going forward.
    float slowest = 0.0f;
    for (int step = 0; step < 12 * kStepsPerSecond; ++step) {
        step_physics(h, 1);
        slowest = std::min(slowest, car.speed_kmh());
    }
    EXPECT_TRUE(h.log().has(drive::log_items::ai_driver_backing_out, "\"/Car\""));
    EXPECT_LT(slowest, -1.0f) << "it backed off";
    // The 25 m take about 4.5 s at 20 km/h; the rest of the 12 s is for noticing that the car is
    // held, backing off and turning.
    EXPECT_NEAR(h.object("/Car").transform().position().x, 25.0f, 0.3f)
        << "and drove on to the end";
    EXPECT_TRUE(h.component<AiDriver>("/Car").arrived());
}

TEST(AiDriverContent, BadFieldsFailTheLoadWithFileAndField) {
    struct Case {
        const char* object;  // components of the one object in the scene
        const char* location;
        const char* expected;
    };
    const Case cases[] = {
        {R"([{"type": "WaypointRoute", "fields": {"closed": false, "points": [[0, 0, 0]]}}])",
         "/components/0/fields/points", "at least 2 points for an open route, found 1"},
        {R"([{"type": "WaypointRoute", "fields": {"points": [[0, 0, 0], [5, 0, 0]]}}])",
         "/components/0/fields/points", "at least 3 points for a closed route, found 2"},
        {R"([{"type": "WaypointRoute"}])", "/components/0/fields/points", "found 0"},
        {R"([{"type": "WaypointRoute", "fields": {"points": [[1, 0, 1], [1, 5, 1], [1, 0, 1]]}}])",
         "/components/0/fields/points", "not all in the same place"},
        {R"([{"type": "BoxCollider", "fields": {"is_trigger": true}}, {"type": "BrakeZone"}])",
         "/components/1/fields/target_speed", "a target speed above 0 km/h, found 0"},
        {R"([{"type": "BoxCollider", "fields": {"is_trigger": true}},
             {"type": "BrakeZone", "fields": {"target_speed": -20}}])",
         "/components/1/fields/target_speed", "above 0 km/h, found -20"},
        {R"([{"type": "BoxCollider"}, {"type": "BrakeZone", "fields": {"target_speed": 40}}])",
         "/components/1", "a trigger collider"},
        {R"([{"type": "AiDriver", "fields": {"max_speed": -1}}])", "/components/0/fields/max_speed",
         "0 or more"},
        {R"([{"type": "AiDriver", "fields": {"reverse_speed": -2}}])",
         "/components/0/fields/reverse_speed", "0 or more"},
        {R"([{"type": "AiDriver", "fields": {"final_speed": 0}}])",
         "/components/0/fields/final_speed", "above 0"},
        {R"([{"type": "AiDriver", "fields": {"move_off_delay": -1}}])",
         "/components/0/fields/move_off_delay", "0 or more"},
        {R"([{"type": "AiDriver", "fields": {"reaction_time": -0.2}}])",
         "/components/0/fields/reaction_time", "0 or more"},
        {R"([{"type": "AiDriver", "fields": {"grip_share": 1.5}}])",
         "/components/0/fields/grip_share", "at most 1"},
        {R"([{"type": "AiDriver", "fields": {"min_look_ahead": 8, "max_look_ahead": 5}}])",
         "/components/0/fields/max_look_ahead", "at least min_look_ahead"},
    };
    drive::register_components();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Harness h;
        try {
            h.load_scene(std::string(R"({"name": "Bad", "objects": [{"name": "Thing",
                "components": )") +
                             c.object + "}]}",
                         "bad-track.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "bad-track.json");
            EXPECT_EQ(e.location(), "/objects/0" + std::string(c.location));
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(WaypointRoute, ShapeFollowsThePlacedRouteAndMeasuresItsBends) {
    drive::register_components();
    Harness h;
    // Circles of 10 m and 30 m authored every 10°, and a straight, each under a placed parent.
    auto circle = [](float r) {
        // Gives 36 points without repeating the first, because a closed route joins the last to
        // the first itself. On the 10 m circle neighbours are about 1.74 m apart.
        std::string points;
        for (int deg = 0; deg < 360; deg += 10) {
            const double a = deg * std::numbers::pi / 180.0;
            points += (points.empty() ? "" : ", ") + std::string("[") +
                      std::to_string(r * std::cos(a)) + ", 0, " + std::to_string(r * std::sin(a)) +
                      "]";
        }
        return "[" + points + "]";
    };
    // The parent's quarter turn and its 100 m offset take local (0, 0, 50) to world (150, 0, 0),
    // so a shape left in local coordinates would fail the position checks below.
    h.load_scene(
        R"({"name": "Bends", "objects": [{"name": "Site",
        "transform": {"position": [100, 0, 0], "rotation": [0, 90, 0]}, "children": [)" +
        route_object("Tight", circle(10), true) + ", " + route_object("Wide", circle(30), true) +
        ", " + route_object("Straight", "[[0, 0, 0], [0, 0, 50]]", false) + ", " +
        route_object("Square", "[[0, 0, 0], [0, 0, 100], [100, 0, 100], [100, 0, 0]]", true) +
        "]}]}");
    for (const auto& [path, radius] :
         {std::pair{"/Site/Tight", 10.0f}, std::pair{"/Site/Wide", 30.0f}}) {
        SCOPED_TRACE(path);
        const drive::RouteShape& shape = h.component<drive::WaypointRoute>(path).shape();
        EXPECT_TRUE(shape.closed);
        EXPECT_NEAR(shape.length, 2 * std::numbers::pi_v<float> * radius, 0.01f * radius);
        for (std::size_t i = 0; i < shape.size(); ++i) {
            // The tolerance is 1% of the radius, 0.1 m on the small circle and 0.3 m on the large
            // one. It holds at each sample, including those around the join between last and first
            // point.
            ASSERT_NEAR(shape.radius[i], radius, 0.01f * radius) << "sample " << i;
            ASSERT_NEAR(glm::length(shape.points[i] - glm::vec2(100, 0)), radius, 0.01f * radius);
        }
    }
    auto& straight = h.component<drive::WaypointRoute>("/Site/Straight");
    const drive::RouteShape& line = straight.shape();
    EXPECT_FALSE(line.closed);
    EXPECT_NEAR(line.points.front().x, 100.0f, 1e-3f);
    EXPECT_NEAR(line.points.back().x, 150.0f, 1e-3f) << "the parent's forward is world +x";
    EXPECT_TRUE(std::isinf(line.radius[line.size() / 2]));

    // Bare corners between long legs turn on a road-sized arc (10 m from the corner on each
    // leg: r = 10 / tan 45°), and the legs between are straight.
    const drive::RouteShape& square = h.component<drive::WaypointRoute>("/Site/Square").shape();
    // The square's outline is 400 m, so 400 samples put one on each metre and a corner on each
    // hundredth index. The checks below depend on this: corner + 50 is the middle of a leg.
    ASSERT_EQ(square.size(), 400u);
    for (std::size_t corner = 0; corner < 400; corner += 100) {
        SCOPED_TRACE(corner);
        EXPECT_NEAR(square.radius[corner], 10.0f, 1e-3f);
        EXPECT_NEAR(square.radius[square.step(corner, 9)], 10.0f, 1e-3f);
        EXPECT_TRUE(std::isinf(square.radius[corner + 50]));
    }

    // Moving the placed track moves the route, and drivers see a new revision to plan on.
    const auto revision = straight.revision();
    h.object("/Site").transform().set_position({0, 0, 0});
    // The revision is asked for before the shape, so the move alone must be enough to change it; a
    // driver that compares revisions would otherwise keep its old plan.
    EXPECT_NE(straight.revision(), revision);
    EXPECT_NEAR(straight.shape().points.back().x, 50.0f, 1e-3f);
}
