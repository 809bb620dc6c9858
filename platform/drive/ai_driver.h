// The computer driver: drives a car (any object with a CarController) along a waypoint route.
// It steers by pure pursuit of a point ahead on the route, plans its speed from the bends ahead
// (v = √(grip·g·r)) and the brake zones, brakes in time to reach each, stops at the end of an
// open route, and never goes above its maximum speed, which content can change at any time (0
// stops it and holds it on the handbrake). A route marked reverse is driven backwards, rear
// first, no faster than `reverse_speed`; at the end of an open route the car comes in along the
// last leg's line, so it stops straight in a bay. Held fast by something it drives into (its
// pedal down, the car not moving for a second), it backs off for a moment, wheels turned the
// other way, and tries again. A driver can be given a person's slowness: it moves off a moment
// after it is given a route, and its pedals and wheel follow its decisions a moment late (it
// plans its braking for that lag). Depends on the engine core, the physics module,
// the vehicle controller, waypoint routes and brake zones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "platform/drive/brake_zone.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_input.h"
#include "platform/drive/speed_plan.h"
#include "platform/drive/waypoint_route.h"

namespace drive {

class AiDriver : public engine::Component {
public:
    // The route to follow; when unset, the driver takes the route nearest to its car in the
    // scene (a track placed after the car cannot be referred to from the car's template).
    engine::Ref<WaypointRoute> route;
    // km/h; the driver never asks for more (nor more than the car's top speed).
    float max_speed = 120.0f;
    // km/h on a route driven in reverse (also under max_speed and the car's reverse top speed).
    float reverse_speed = 8.0f;
    // Over this many metres before the end of an open route (0: none) the driver keeps to
    // `final_speed` km/h, so it comes into a bay slowly enough to straighten up in it.
    float final_approach = 0.0f;
    float final_speed = 8.0f;
    // Pure pursuit looks this many seconds of travel ahead, within the two distances (metres).
    float look_ahead_time = 0.5f;
    float min_look_ahead = 4.0f;
    float max_look_ahead = 20.0f;
    // Shares of the car's sideways grip and of its brakes the speed plan counts on; the rest is
    // margin for the path it actually drives.
    float grip_share = 0.85f;
    float brake_share = 0.9f;
    // Seconds between taking a new route (or being enabled) and moving off along it, held on
    // the handbrake: the moment a person takes to start or to put the car into reverse.
    float move_off_delay = 0.0f;
    // Seconds by which the pedals and the wheel follow the driver's decisions; the braking it
    // plans counts this lag in.
    float reaction_time = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("route", route);
        v.field("max_speed", max_speed);
        v.field("reverse_speed", reverse_speed);
        v.field("final_approach", final_approach);
        v.field("final_speed", final_speed);
        v.field("look_ahead_time", look_ahead_time);
        v.field("min_look_ahead", min_look_ahead);
        v.field("max_look_ahead", max_look_ahead);
        v.field("grip_share", grip_share);
        v.field("brake_share", brake_share);
        v.field("move_off_delay", move_off_delay);
        v.field("reaction_time", reaction_time);
        v.check("max_speed", [this] { return non_negative_problem(max_speed); });
        v.check("reverse_speed", [this] { return non_negative_problem(reverse_speed); });
        v.check("final_approach", [this] { return non_negative_problem(final_approach); });
        v.check("final_speed", [this] { return positive_problem(final_speed); });
        v.check("look_ahead_time", [this] { return non_negative_problem(look_ahead_time); });
        v.check("min_look_ahead", [this] { return positive_problem(min_look_ahead); });
        v.check("max_look_ahead", [this] { return look_ahead_problem(); });
        v.check("grip_share", [this] { return share_problem(grip_share); });
        v.check("brake_share", [this] { return share_problem(brake_share); });
        v.check("move_off_delay", [this] { return non_negative_problem(move_off_delay); });
        v.check("reaction_time", [this] { return non_negative_problem(reaction_time); });
        v.method("set_max_speed_kmh", &AiDriver::set_max_speed_kmh);
    }

    // What AISpeed volumes write; negative (or NaN) counts as 0.
    void set_max_speed_kmh(float kmh);
    float max_speed_kmh() const { return max_speed; }
    // Switches to a route given in code (nullptr: back to finding one).
    void set_route(WaypointRoute* new_route);
    // The route being driven, or nullptr before the first step found one.
    WaypointRoute* current_route() const { return active_route_.get(); }
    // Metres driven along the route since the driver took it (laps × length on a loop).
    double progress() const { return progress_; }
    // The speed the driver aims for now, km/h (along the way it drives: positive in reverse too).
    float target_speed_kmh() const { return target_ * 3.6f; }
    // On an open route: the car has come to rest at its end.
    bool arrived() const { return arrived_; }

    void on_enable() override;
    void on_disable() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static std::string non_negative_problem(float v);
    static std::string positive_problem(float v);
    static std::string share_problem(float v);
    std::string look_ahead_problem() const;

private:
    CarController* car();
    WaypointRoute* find_route(const glm::vec2& at);
    // Rebuilds the speed plan when the route's shape or the car's tunables changed.
    void plan(const RouteShape& shape, const CarController& car);
    // The sample nearest the car: near the last one while on course, from scratch when lost.
    std::size_t locate(const RouteShape& shape, const glm::vec2& at);
    DriveInput decide(const RouteShape& shape, CarController& car);
    // Turns a car held fast by an obstacle into a short back-off the other way.
    DriveInput unstick(const DriveInput& wanted, const CarController& car, float dt);
    // The reaction lag between a decision and the car.
    DriveInput react(const DriveInput& decided, float dt);

    engine::Ref<CarController> car_;
    engine::Ref<WaypointRoute> active_route_;
    SpeedPlan plan_;
    std::uint64_t planned_revision_ = 0;
    float planned_lateral_ = 0.0f;
    float planned_braking_ = 0.0f;
    // Zones whose volume the car is in; their targets cap the speed even off the plan.
    std::vector<engine::Ref<BrakeZone>> inside_;
    std::size_t sample_ = 0;
    bool located_ = false;
    double progress_ = 0.0;
    float target_ = 0.0f;
    bool arrived_ = false;
    // Seconds the car has been pushing without moving; seconds left of a back-off and its steer.
    float stuck_for_ = 0.0f;
    float backing_for_ = 0.0f;
    float back_off_steer_ = 0.0f;
    // Seconds the driver has held still on the current route; decisions not yet at the car.
    float waited_ = 0.0f;
    std::deque<DriveInput> pending_;
    bool warned_no_car_ = false;
    bool warned_no_route_ = false;
};

}  // namespace drive
