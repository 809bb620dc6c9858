/*
 * Moves an object along its points, one physics step at a time. A step first places the object if
 * that is still due, then either counts down a pause or turns speed and elapsed time into a
 * distance for advance to spend along the path. The position at_ leads: it is updated first, and
 * the body or transform is written from it, never read back.
 */
#include "platform/paths/path_mover.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/object.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigid_body.h"
#include "engine/time.h"
#include "engine/world.h"

namespace paths {

namespace {
// Below this a countdown or a gap counts as done, so repeated float steps land on it.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kGapEpsilon = 1e-5f;
}  // namespace

void PathMover::check_scene_data(const PathMover& mover, engine::SceneDataCheck& check) {
    if (auto p = mover.points_problem(); !p.empty()) check.report("points", "expected " + p);
    if (auto p = mover.speed_problem(); !p.empty()) check.report("speed", "expected " + p);
}

std::string PathMover::points_problem() const {
    if (points.size() >= 2) return "";
    return "at least 2 points, found " + std::to_string(points.size());
}

std::string PathMover::speed_problem() const {
    if (std::isfinite(speed) && speed >= 0.0f) return "";
    return "a speed of 0 or more metres per second, found " + std::to_string(speed);
}

void PathMover::pause() {
    paused_ = true;
    resume_in_ = 0.0;
}

void PathMover::resume() {
    paused_ = false;
    resume_in_ = 0.0;
}

void PathMover::pause_for(float seconds) {
    // Written as a negated test so that NaN also resumes instead of setting a countdown that could
    // never end.
    if (!(seconds > 0.0f)) {
        resume();
        return;
    }
    paused_ = true;
    resume_in_ = seconds;
}

void PathMover::on_enable() {
    place();
}

void PathMover::place() {
    if (placed_ || points.size() < 2) return;
    placed_ = true;
    at_ = points[0];
    next_ = 1;
    transform().set_local_position(at_);
    face(points[1] - points[0]);
}

void PathMover::on_physics_step() {
    if (points.size() < 2) return;
    place();
    if (paused_) {
        if (resume_in_ <= 0.0) return;
        // With steps of 0.02 s, a pause of 0.05 s goes 0.03, 0.01, -0.01: the third step resumes
        // and the fourth moves.
        resume_in_ -= world().time().delta();
        // The step that ends the wait is still a held one, so the hold lasts the full time.
        if (resume_in_ <= kTimeEpsilon) resume();
        return;
    }
    if (finished_ || speed <= 0.0f) return;
    advance(speed * static_cast<float>(world().time().delta()));
}

void PathMover::advance(float distance) {
    const glm::vec3 from = at_;
    glm::vec3 heading(0.0f);
    // Counts points reached without moving, so a loop of coincident points cannot spin forever.
    std::size_t idle_hops = 0;
    // One step can pass several points: with distance 2, a point 0.5 away and the next 4 beyond
    // it, it lands 1.5 into the second leg and heads along that leg.
    while (distance > 0.0f && idle_hops <= points.size()) {
        const glm::vec3 gap = points[next_] - at_;
        const float length = glm::length(gap);
        if (length > distance) {
            heading = gap;
            at_ += gap * (distance / length);
            break;
        }
        if (length > kGapEpsilon) {
            heading = gap;
            idle_hops = 0;
        } else {
            ++idle_hops;
        }
        at_ = points[next_];
        distance -= length;
        if (next_ + 1 < points.size()) {
            ++next_;
        } else if (loop) {
            next_ = 0;
        } else {
            // Whatever distance is left over is dropped, and the object rests exactly on the last
            // point.
            finished_ = true;
            break;
        }
    }
    if (at_ == from) return;
    face(heading);
    engine::Object* parent = object().parent();
    const glm::vec3 world = parent ? parent->transform().transform_point(at_) : at_;
    if (auto* body = object().get_component<engine::RigidBody>())
        body->move_position(world);
    else
        transform().set_position(world);
}

void PathMover::face(const glm::vec3& heading) {
    // A purely vertical heading has no yaw; atan2(0, 0) would turn the object to yaw 0, so it
    // keeps its rotation.
    if (!face_heading || (heading.x == 0.0f && heading.z == 0.0f)) return;
    transform().set_local_rotation(engine::physics::yaw_rotation(std::atan2(heading.x, heading.z)));
}

}  // namespace paths
