// An on-screen steering wheel: a finger that goes down on the wheel's Rect turns it by moving
// around the Rect's centre, up to a maximum rotation either way; let go, it springs back to the
// centre. Depends on the engine core, the input module and UI Rects.
#pragma once

#include <string>

#include "engine/component.h"

namespace drive {

// Angles are in degrees, positive clockwise as the player sees the screen (steering right). The
// object's local rotation shows the angle (about the axis out of the screen).
class SteeringWheel : public engine::Component {
public:
    static constexpr float kDefaultMaxAngle = 450;
    static constexpr float kDefaultReturnSpeed = 900;

    template <class V>
    void describe(V& v) {
        v.field("max_angle", max_angle_);
        v.field("return_speed", return_speed_);
        v.check("max_angle", [this] {
            return max_angle_ > 0 ? std::string() : std::string("a rotation above 0 degrees");
        });
        v.check("return_speed", [this] {
            return return_speed_ > 0 ? std::string()
                                     : std::string("a speed above 0 degrees per second");
        });
    }

    float max_angle() const { return max_angle_; }
    float return_speed() const { return return_speed_; }
    float angle() const { return angle_; }
    // The angle as a steering value: -1 at full left lock .. +1 at full right lock.
    float steer() const { return angle_ / max_angle_; }
    bool is_held() const { return held_; }

    void on_frame() override;
    // Hidden or switched off, the wheel lets go and stands straight at once.
    void on_disable() override;

private:
    // Turns by the finger's move around the centre; false once the finger is gone.
    bool follow_finger();
    void take_finger();
    void show_angle();

    float max_angle_ = kDefaultMaxAngle;
    float return_speed_ = kDefaultReturnSpeed;
    float angle_ = 0;
    bool held_ = false;
    int finger_ = 0;
    // The finger's direction from the centre (radians, counter-clockwise) when last seen
    // outside the dead middle.
    float finger_direction_ = 0;
    bool direction_known_ = false;
};

}  // namespace drive
