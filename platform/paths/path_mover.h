// The waypoint mover package: an object that follows authored points at a steady speed, once or
// round a loop, turning to face where it goes, and that can be paused for good or for a while.
// It moves in physics steps (so time scale 0 holds it), through its RigidBody when it has one so
// trigger volumes see it pass. Depends on the engine core and the physics module.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_data_check.h"

namespace paths {

class PathMover : public engine::Component {
public:
    // In driving order, in the space of the object's parent (the world for a root object), so a
    // path authored in a template moves with it.
    std::vector<glm::vec3> points;
    // Metres per second along the path.
    float speed = 5.0f;
    // After the last point, on to the first; otherwise it stops at the last.
    bool loop = true;
    bool face_heading = true;

    template <class V>
    void describe(V& v) {
        v.field("points", points);
        v.field("speed", speed);
        v.field("loop", loop);
        v.field("face_heading", face_heading);
        v.check("points", [this] { return points_problem(); });
        v.check("speed", [this] { return speed_problem(); });
        v.method("pause", &PathMover::pause);
        v.method("resume", &PathMover::resume);
        v.method("pause_for", &PathMover::pause_for);
    }
    // Catches a mover whose fields were left out altogether.
    static void check_scene_data(const PathMover& mover, engine::SceneDataCheck& check);

    // Stops until resume(); a pending automatic resume is dropped.
    void pause();
    void resume();
    // Stops for this many seconds of game time, then carries on by itself. Zero or less only
    // resumes.
    void pause_for(float seconds);
    bool paused() const { return paused_; }
    // A path driven once that has reached its last point.
    bool finished() const { return finished_; }
    // The index of the point being driven to.
    std::size_t next_point() const { return next_; }

    // "" when the field is usable, else what was expected.
    std::string points_problem() const;
    std::string speed_problem() const;

    void on_enable() override;
    void on_physics_step() override;

private:
    // Puts the object on the first point, once (when first enabled with its points, or at the
    // first step for points given later in code).
    void place();
    void advance(float distance);
    // Turns the object to look along the heading (in its parent's space), when it should.
    void face(const glm::vec3& heading);

    bool placed_ = false;
    bool paused_ = false;
    bool finished_ = false;
    // Game seconds left of a pause_for; 0 when the pause (if any) has no automatic end.
    double resume_in_ = 0.0;
    std::size_t next_ = 1;
    // Where the object is along the path, in its parent's space; kept here so float round trips
    // through the transform do not creep into the path.
    glm::vec3 at_{0.0f};
};

}  // namespace paths
