// The chase camera: keeps its object behind and above the player's car, looking a little ahead
// of it, and eases after it; the C key or ToggleView switches to a view straight down from
// above, north (+z) at the top of the picture, high enough to show both the car and the
// `focus` (the level's bay). Depends on the engine core, the input module and the media
// module's Camera.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace drive {

// The view belongs to whichever object holds the scene's main camera: while the main camera
// (Camera::main_camera) is on another object, a chase camera leaves its own object alone, so
// a scene that authors a drag, orbit or finish camera as its main camera keeps that view. With
// no main camera in the scene it drives its object all the same.
//
// An unset `target` is filled in from the scene: the first car (CarController) on an object
// tagged "Player", else the first car at all; while it follows a car it picked that is not the
// player's, it keeps looking for the player's, which may be placed later. Without any car it
// does nothing and says so once.
class ChaseCamera : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    // Metres behind and above the car.
    float distance = 6.0f;
    float height = 2.5f;
    // Metres ahead of the car that the camera looks at.
    float look_ahead = 3.0f;
    // How fast the camera closes the gap to where it should be, per second (it closes
    // 1 − e^(−follow_speed·t) of it in t seconds); 0 turns the easing off.
    float follow_speed = 5.0f;
    // Metres above the car in the top view, at least; higher where the focus needs it.
    float top_view_height = 25.0f;
    bool top_view = false;
    // What the top view keeps on screen beside the car, with this many metres to spare round
    // both, inside the middle 80 % of the picture (clear of the HUD's bars); none keeps the car
    // alone in the middle.
    engine::Ref<engine::Object> focus;
    float top_view_margin = 5.0f;

    template <class V>
    void describe(V& v) {
        v.field("target", target);
        v.field("distance", distance);
        v.field("height", height);
        v.field("look_ahead", look_ahead);
        v.field("follow_speed", follow_speed);
        v.field("top_view_height", top_view_height);
        v.field("top_view", top_view);
        v.field("focus", focus);
        v.field("top_view_margin", top_view_margin);
        v.check("distance", [this] { return non_negative_problem(distance); });
        v.check("height", [this] { return non_negative_problem(height); });
        v.check("look_ahead", [this] { return non_negative_problem(look_ahead); });
        v.check("follow_speed", [this] { return non_negative_problem(follow_speed); });
        v.check("top_view_height", [this] { return positive_problem(top_view_height); });
        v.check("top_view_margin", [this] { return non_negative_problem(top_view_margin); });
        v.method("ToggleView", &ChaseCamera::ToggleView);
    }

    // Between the chase view and the top view; the camera eases across.
    void ToggleView();
    // Makes `thing` the focus of every chase camera in the world (a level's bay, when the
    // level starts).
    static void keep_in_top_view(const engine::World& world, engine::Object& thing);
    // Jolts the camera by up to `metres` (a bump), dying away within half a second; a weaker
    // jolt during a stronger one adds nothing.
    void shake(float metres);
    // How far the jolt moves the camera now.
    float shake_amplitude() const { return shake_; }

    // Where the camera should be for the target's current pose, and the point it looks at.
    glm::vec3 desired_position() const;
    glm::vec3 look_point() const;
    // While another object holds the main camera.
    bool yielding() const;

    void on_frame() override;

    static std::string non_negative_problem(float value);
    static std::string positive_problem(float value);

private:
    // Fills in an unset target, or one it picked that is not the player's; false when there is
    // no target.
    bool find_target();
    // Takes the target's heading on the ground plane, keeping the last one while it has none
    // (pointing straight up or down).
    void update_heading();
    // Moves this share of the way to the desired pose.
    void place(float share);
    // The middle of the top view, on the car's level, and how high above it the view must be.
    glm::vec3 top_view_centre() const;
    float top_view_altitude() const;

    // The jolt's size now, and the offset it put on the pose last frame (taken off before
    // easing, so a shake never drags the camera).
    float shake_ = 0.0f;
    glm::vec3 shake_offset_{0.0f};
    // The target the camera has settled on; a new one is jumped to rather than eased to.
    engine::Ref<engine::Object> followed_;
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    bool warned_ = false;
    // The target is one this camera picked, not one the scene set.
    bool picked_ = false;
};

}  // namespace drive
