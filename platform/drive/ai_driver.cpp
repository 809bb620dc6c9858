#include "platform/drive/ai_driver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "platform/drive/ai_driver_log_items.h"

namespace drive {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// The plan is read this far ahead of the car (seconds of travel plus metres), covering the
// time the brakes take to bite and the steps between decisions.
constexpr float kReactionTime = 0.3f;
constexpr float kReactionMargin = 2.0f;
// Full throttle this far below the target (m/s); brakes start this far above it and are full
// a band later.
constexpr float kThrottleBand = 1.0f;
constexpr float kBrakeDeadband = 0.2f;
constexpr float kBrakeBand = 1.5f;
// Below this forward speed (m/s) the brake pedal would soon reverse the car, so it is left
// alone; a target under kHoldSpeed there means stop, and the handbrake does it.
constexpr float kBrakeFloor = 0.6f;
constexpr float kHoldSpeed = 0.05f;
// On course the nearest sample is searched this many samples around the last one; farther than
// kLostDistance metres from it the driver searches the whole route again.
constexpr std::ptrdiff_t kSearchBack = 4;
constexpr std::ptrdiff_t kSearchAhead = 24;
constexpr float kLostDistance = 20.0f;
// At the end of an open route the car has arrived within this distance (m) and below this speed
// (m/s).
constexpr float kArrivedDistance = 0.3f;
constexpr float kArrivedSpeed = 0.2f;
// Held fast: the pedal that drives the car its way at least this far down while the car moves
// slower than kStuckSpeed (m/s) for kStuckTime seconds, with the plan asking for more than
// kStuckTarget (m/s). The back-off then lasts kBackOffTime seconds at kBackOffPedal.
constexpr float kStuckPedal = 0.5f;
constexpr float kStuckSpeed = 0.3f;
constexpr float kStuckTarget = 1.0f;
constexpr float kStuckTime = 1.0f;
constexpr float kBackOffTime = 1.5f;
constexpr float kBackOffPedal = 0.6f;

float wrap_angle(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    while (a > pi) a -= 2.0f * pi;
    while (a < -pi) a += 2.0f * pi;
    return a;
}

float distance2(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d);
}

std::size_t nearest_sample(const RouteShape& shape, glm::vec2 at) {
    std::size_t best = 0;
    float best_d = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (const float d = distance2(shape.points[i], at); d < best_d) {
            best_d = d;
            best = i;
        }
    return best;
}

}  // namespace

std::string AiDriver::non_negative_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f) return "";
    return "a value of 0 or more, found " + std::to_string(v);
}

std::string AiDriver::positive_problem(float v) {
    if (std::isfinite(v) && v > 0.0f) return "";
    return "a value above 0, found " + std::to_string(v);
}

std::string AiDriver::share_problem(float v) {
    if (std::isfinite(v) && v > 0.0f && v <= 1.0f) return "";
    return "a share above 0 and at most 1, found " + std::to_string(v);
}

std::string AiDriver::look_ahead_problem() const {
    if (std::isfinite(max_look_ahead) && max_look_ahead >= min_look_ahead) return "";
    return "a distance of at least min_look_ahead (" + std::to_string(min_look_ahead) +
           "), found " + std::to_string(max_look_ahead);
}

void AiDriver::set_max_speed_kmh(float kmh) {
    max_speed = (kmh > 0.0f) ? kmh : 0.0f;
}

void AiDriver::set_route(WaypointRoute* new_route) {
    route = new_route;
    active_route_ = nullptr;
    arrived_ = false;
    waited_ = 0.0f;
    pending_.clear();
}

void AiDriver::on_enable() {
    located_ = false;
    arrived_ = false;
    stuck_for_ = 0.0f;
    backing_for_ = 0.0f;
    waited_ = 0.0f;
    pending_.clear();
}

void AiDriver::on_disable() {
    // Exits are not heard while disabled; the plan still covers a zone it is enabled in.
    inside_.clear();
    // One zero input leaves the car coasting; from then on the car is someone else's.
    if (CarController* c = car_.get()) c->set_input({});
}

CarController* AiDriver::car() {
    if (!car_) car_ = object().get_component<CarController>();
    return car_.get();
}

WaypointRoute* AiDriver::find_route(const glm::vec2& at) {
    WaypointRoute* best = nullptr;
    float best_d = std::numeric_limits<float>::infinity();
    for (WaypointRoute* r : world().find_all<WaypointRoute>()) {
        if (!r->is_active_and_enabled()) continue;
        const RouteShape& shape = r->shape();
        if (shape.size() == 0) continue;
        if (const float d = distance2(shape.points[nearest_sample(shape, at)], at); d < best_d) {
            best_d = d;
            best = r;
        }
    }
    if (best)
        engine::log().write(log_items::ai_driver_route_found, "AiDriver on \"" + object().path() +
                                                                  "\" drives the route \"" +
                                                                  best->object().path() + "\"");
    return best;
}

void AiDriver::plan(const RouteShape& shape, const CarController& c) {
    const float lateral = grip_share * c.grip() * kGravity;
    const float braking = brake_share * c.brake_deceleration();
    const std::uint64_t revision = active_route_->revision();
    if (revision == planned_revision_ && lateral == planned_lateral_ &&
        braking == planned_braking_ && plan_.size() == shape.size())
        return;
    std::vector<const BrakeZone*> zones;
    for (BrakeZone* z : world().find_all<BrakeZone>())
        if (z->is_active_and_enabled()) zones.push_back(z);
    plan_.build(shape, lateral, braking, zones);
    planned_revision_ = revision;
    planned_lateral_ = lateral;
    planned_braking_ = braking;
}

std::size_t AiDriver::locate(const RouteShape& shape, const glm::vec2& at) {
    if (located_ && sample_ < shape.size()) {
        std::size_t best = sample_;
        float best_d = std::numeric_limits<float>::infinity();
        for (std::ptrdiff_t k = -kSearchBack; k <= kSearchAhead; ++k) {
            const std::size_t i = shape.step(sample_, k);
            if (const float d = distance2(shape.points[i], at); d < best_d) {
                best_d = d;
                best = i;
            }
        }
        if (best_d <= kLostDistance * kLostDistance) {
            auto moved = static_cast<std::ptrdiff_t>(best) - static_cast<std::ptrdiff_t>(sample_);
            const auto n = static_cast<std::ptrdiff_t>(shape.size());
            if (shape.closed) {
                if (moved > n / 2) moved -= n;
                if (moved < -n / 2) moved += n;
            }
            progress_ += static_cast<double>(moved) * shape.spacing;
            sample_ = best;
            return sample_;
        }
    }
    sample_ = nearest_sample(shape, at);
    located_ = true;
    return sample_;
}

DriveInput AiDriver::decide(const RouteShape& shape, CarController& c) {
    const engine::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec2 at(position.x, position.z);
    const float yaw = engine::physics::yaw_of(t.rotation());
    const glm::vec2 forward(std::sin(yaw), std::cos(yaw));
    const std::size_t here = locate(shape, at);
    // Backwards, everything is reckoned along the way the car moves: its rear is its front.
    const bool backwards = active_route_->reverse();
    const float sign = backwards ? -1.0f : 1.0f;
    const float speed = sign * c.speed_kmh() / kKmh;
    const float ahead = std::max(speed, 0.0f);

    // Speed: the lowest planned speed over the stretch the car covers before it can react,
    // under the caps of the driver, the car and any zone it is in.
    float cap = backwards ? std::min({max_speed, reverse_speed, c.max_reverse_speed_kmh()}) / kKmh
                          : std::min(max_speed, c.max_speed_kmh()) / kKmh;
    for (const auto& zone : inside_)
        if (const BrakeZone* z = zone.get()) cap = std::min(cap, z->target_speed / kKmh);
    const auto window = static_cast<std::ptrdiff_t>(
        std::ceil((ahead * (kReactionTime + reaction_time) + kReactionMargin) / shape.spacing));
    float planned = plan_.at(here);
    for (std::ptrdiff_t k = 1; k <= window; ++k)
        planned = std::min(planned, plan_.at(shape.step(here, k)));
    target_ = std::min(cap, planned);
    const std::size_t last = shape.size() - 1;
    const glm::vec2 last_leg = glm::normalize(shape.points[last] - shape.points[last - 1]);
    arrived_ = false;
    if (!shape.closed) {
        // The stop at the end: the speed from which the planned braking ends there, counted
        // from where the car will be once it reacts.
        const std::size_t from = std::min(here, last - 1);
        const glm::vec2 along = glm::normalize(shape.points[from + 1] - shape.points[from]);
        const float left = static_cast<float>(last - from) * shape.spacing -
                           glm::dot(at - shape.points[from], along);
        const float braking = brake_share * c.brake_deceleration();
        const float reacted = left - ahead * (kReactionTime + reaction_time);
        target_ = std::min(target_, std::sqrt(2.0f * braking * std::max(reacted, 0.0f)));
        if (final_approach > 0.0f) {
            const float slow = final_speed / kKmh;
            target_ = std::min(
                target_,
                std::sqrt(slow * slow + 2.0f * braking * std::max(reacted - final_approach, 0.0f)));
        }
        arrived_ = left < kArrivedDistance && std::abs(speed) < kArrivedSpeed;
    }

    DriveInput input;
    const float error = target_ - speed;
    float gas = 0.0f, brake = 0.0f;
    if (target_ < kHoldSpeed && speed < kBrakeFloor)
        // The pedal would reverse it from here: the handbrake brings it to rest and holds it.
        input.handbrake = true;
    else if (error >= 0.0f)
        gas = std::min(error / kThrottleBand, 1.0f);
    else if (speed > kBrakeFloor && -error > kBrakeDeadband)
        brake = std::min((-error - kBrakeDeadband) / kBrakeBand, 1.0f);
    // The car's brake pedal drives it backwards once stopped, and its gas brakes it then.
    input.throttle = backwards ? brake : gas;
    input.brake = backwards ? gas : brake;

    // Steering: pure pursuit from the rear axle to a point a look-ahead distance on along the
    // route; the arc through it needs the wheel angle atan(2·L·sin α / d). Past the end of an
    // open route the point runs on along the last leg, so the car settles onto that line.
    const float wheel_base = c.wheel_base();
    const float look = std::clamp(look_ahead_time * ahead, min_look_ahead, max_look_ahead);
    const auto reach_samples = static_cast<std::ptrdiff_t>(std::lround(look / shape.spacing));
    glm::vec2 goal = shape.points[shape.step(here, reach_samples)];
    if (const auto beyond =
            static_cast<std::ptrdiff_t>(here) + reach_samples - static_cast<std::ptrdiff_t>(last);
        !shape.closed && beyond > 0)
        goal += last_leg * (static_cast<float>(beyond) * shape.spacing);
    const glm::vec2 rear = at - forward * (0.5f * wheel_base);
    const glm::vec2 to_goal = goal - rear;
    const float reach = glm::length(to_goal);
    if (reach > 1e-3f) {
        const float heading = backwards ? yaw + std::numbers::pi_v<float> : yaw;
        const float alpha = wrap_angle(std::atan2(to_goal.x, to_goal.y) - heading);
        // Backwards the front wheels swing the rear the other way.
        const float wheel = sign * std::atan2(2.0f * wheel_base * std::sin(alpha), reach);
        const float lock = c.max_steer_angle_at(c.speed_kmh());
        if (lock > 0.0f) input.steer = std::clamp(wheel / lock, -1.0f, 1.0f);
    }
    return input;
}

void AiDriver::on_physics_step() {
    CarController* c = car();
    if (!c) {
        if (!warned_no_car_)
            engine::log().write(log_items::ai_driver_no_car,
                                "AiDriver on \"" + object().path() + "\" has no CarController");
        warned_no_car_ = true;
        return;
    }
    if (WaypointRoute* wanted = route.get(); wanted && wanted != active_route_.get()) {
        active_route_ = wanted;
        located_ = false;
    }
    if (!active_route_) {
        const glm::vec3 p = transform().position();
        active_route_ = find_route({p.x, p.z});
        located_ = false;
        if (!active_route_) {
            if (!warned_no_route_)
                engine::log().write(
                    log_items::ai_driver_no_route,
                    "AiDriver on \"" + object().path() + "\" has no waypoint route to follow");
            warned_no_route_ = true;
            c->set_input({});
            return;
        }
    }
    const RouteShape& shape = active_route_->shape();
    if (shape.size() < 2) {
        c->set_input({});
        return;
    }
    plan(shape, *c);
    const auto dt = static_cast<float>(world().time().fixed_delta());
    if (waited_ < move_off_delay) {
        // Held on the handbrake, not held fast: nothing to back off from.
        waited_ += dt;
        DriveInput hold;
        hold.handbrake = true;
        c->set_input(hold);
        return;
    }
    const DriveInput wanted = decide(shape, *c);
    c->set_input(react(unstick(wanted, *c, dt), dt));
}

DriveInput AiDriver::react(const DriveInput& decided, float dt) {
    if (reaction_time <= 0.0f || dt <= 0.0f) return decided;
    // One decision per step: the one made `reaction_time` ago reaches the car now.
    const auto lag = static_cast<std::size_t>(std::lround(reaction_time / dt));
    pending_.push_back(decided);
    if (pending_.size() <= lag) return {};
    const DriveInput now = pending_.front();
    pending_.pop_front();
    return now;
}

DriveInput AiDriver::unstick(const DriveInput& wanted, const CarController& c, float dt) {
    // A car the game holds (a kinematic body: frozen in a bay, at a start line) is not stuck.
    if (const auto* body = object().get_component<engine::RigidBody>();
        !body || body->is_kinematic()) {
        stuck_for_ = 0.0f;
        backing_for_ = 0.0f;
        return wanted;
    }
    const bool backwards = active_route_->reverse();
    if (backing_for_ > 0.0f) {
        backing_for_ -= dt;
        DriveInput back;
        // The other pedal drives the other way; turned the other way too, the nose (or, in
        // reverse, the tail) swings toward where the car wanted to go.
        (backwards ? back.throttle : back.brake) = kBackOffPedal;
        back.steer = back_off_steer_;
        return back;
    }
    const float pedal = backwards ? wanted.brake : wanted.throttle;
    const bool pushing = pedal >= kStuckPedal && target_ > kStuckTarget && !wanted.handbrake;
    const bool still = std::abs(c.speed_kmh()) / kKmh < kStuckSpeed;
    stuck_for_ = pushing && still ? stuck_for_ + dt : 0.0f;
    if (stuck_for_ < kStuckTime) return wanted;
    stuck_for_ = 0.0f;
    backing_for_ = kBackOffTime;
    back_off_steer_ = -wanted.steer;
    engine::log().write(log_items::ai_driver_backing_out,
                        "AiDriver on \"" + object().path() + "\" is held fast and backs off");
    return wanted;
}

void AiDriver::on_trigger_enter(engine::Collider& other) {
    BrakeZone* zone = other.object().get_component<BrakeZone>();
    if (!zone) return;
    for (const auto& z : inside_)
        if (z.get() == zone) return;
    inside_.emplace_back(zone);
}

void AiDriver::on_trigger_exit(engine::Collider& other) {
    BrakeZone* zone = other.object().get_component<BrakeZone>();
    std::erase_if(inside_,
                  [zone](const engine::Ref<BrakeZone>& z) { return !z || z.get() == zone; });
}

}  // namespace drive
