#include "platform/drive/steering_wheel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/world.h"

namespace drive {

namespace {

// Near the centre the finger's direction jumps with every pixel, so moves there are ignored.
constexpr float kDeadMiddle = 0.15f;

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

bool in_middle(const engine::ui::Box& box, glm::vec2 from_centre) {
    return glm::length(from_centre) < kDeadMiddle * std::min(box.w, box.h) * 0.5f;
}

// The wrap-around of the smallest turn from `from` to `to`, in (-pi, pi].
float turn_between(float from, float to) {
    return std::remainder(to - from, 2.0f * std::numbers::pi_v<float>);
}

}  // namespace

void SteeringWheel::on_frame() {
    if (held_ && !follow_finger()) held_ = false;
    if (!held_) take_finger();
    if (!held_ && angle_ != 0) {
        const float back = return_speed_ * static_cast<float>(world().time().unscaled_delta());
        angle_ = angle_ > 0 ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back);
    }
    show_angle();
}

void SteeringWheel::on_disable() {
    held_ = false;
    angle_ = 0;
    show_angle();
}

bool SteeringWheel::follow_finger() {
    const engine::Touch* t = engine::input().find_touch(finger_);
    if (!t || t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled ||
        t->phase == engine::TouchPhase::Began)
        return false;
    const auto* rect = object().get_component<engine::ui::Rect>();
    if (!rect) return false;
    const engine::ui::Box box = rect->screen_rect();
    const glm::vec2 from_centre = t->position - box.centre();
    if (in_middle(box, from_centre)) {
        // Out of the middle again, the finger turns from where it comes out, not by the half
        // turn of crossing the hub.
        direction_known_ = false;
        return true;
    }
    const float direction = std::atan2(from_centre.y, from_centre.x);
    // Counter-clockwise on screen is a left turn; past the stop the wheel stays at the stop
    // and turns back as soon as the finger does.
    if (direction_known_)
        angle_ = std::clamp(angle_ - degrees(turn_between(finger_direction_, direction)),
                            -max_angle_, max_angle_);
    finger_direction_ = direction;
    direction_known_ = true;
    return true;
}

void SteeringWheel::take_finger() {
    const auto* rect = object().get_component<engine::ui::Rect>();
    if (!rect) return;
    const engine::ui::Box box = rect->screen_rect();
    for (const engine::Touch& t : engine::input().touches()) {
        if (t.phase != engine::TouchPhase::Began || !box.contains(t.position)) continue;
        // A button drawn over the wheel keeps its finger.
        if (engine::ui::pointer_target(world(), t.position)) continue;
        held_ = true;
        finger_ = t.finger_id;
        const glm::vec2 from_centre = t.position - box.centre();
        direction_known_ = !in_middle(box, from_centre);
        finger_direction_ = std::atan2(from_centre.y, from_centre.x);
        return;
    }
}

void SteeringWheel::show_angle() {
    // Clockwise on screen is a negative turn about the axis out of it.
    transform().set_local_rotation(
        glm::angleAxis(-angle_ * std::numbers::pi_v<float> / 180.0f, glm::vec3(0, 0, 1)));
}

}  // namespace drive
