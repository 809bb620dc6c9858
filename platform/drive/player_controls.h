// The player's controls: on the player's car, turns the keyboard (always) and the on-screen
// controls of the current mobile scheme (held buttons, the steering wheel, the device's tilt)
// into one DriveInput for the car's CarController. Depends on the engine core, the input
// module, UI buttons, the control scheme setting, SteeringWheel and CarController.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "platform/drive/control_scheme.h"
#include "platform/drive/drive_input.h"
#include "platform/drive/on_screen_controls.h"

namespace drive {

class CarController;
class MobileControls;

// Keys: Up/W gas, Down/S brake and reverse, Left/A and Right/D steer, Space handbrake. Pedals
// and the handbrake are on or off; held keys and steering buttons move the steer toward full
// lock at `key_steer_rate` and back to the centre at `key_return_rate` (per second). The wheel
// and tilt are followed with `analog_smoothing` as time constant. Every control of the scheme
// in use counts; the other schemes' controls are not read. Each frame the result goes to the
// CarController on the same object; disabled, the car gets a zero input once and then none.
// A control left unset is taken from the first on-screen controls canvas (MobileControls) in
// the scene, so a car placed from a template drives with the scene's buttons. The scheme's
// controls in use (by a key or a finger) have their images lit; the wheel is lit while it or a
// steering key is held.
class PlayerControls : public engine::Component {
public:
    static constexpr float kDefaultKeySteerRate = 2.5f;
    static constexpr float kDefaultKeyReturnRate = 5.0f;
    static constexpr float kDefaultAnalogSmoothing = 0.08f;
    static constexpr float kDefaultTiltDeadZone = 4.0f;
    static constexpr float kDefaultTiltFullLock = 30.0f;

    // Each one left unset is taken from the scene's canvas.
    OnScreenControls controls;

    float key_steer_rate = kDefaultKeySteerRate;
    float key_return_rate = kDefaultKeyReturnRate;
    // Seconds.
    float analog_smoothing = kDefaultAnalogSmoothing;
    // Degrees of roll (the device turned like a wheel) that steer nothing, and that steer
    // full lock.
    float tilt_dead_zone = kDefaultTiltDeadZone;
    float tilt_full_lock = kDefaultTiltFullLock;

    template <class V>
    void describe(V& v) {
        controls.describe(v);
        v.field("key_steer_rate", key_steer_rate);
        v.field("key_return_rate", key_return_rate);
        v.field("analog_smoothing", analog_smoothing);
        v.field("tilt_dead_zone", tilt_dead_zone);
        v.field("tilt_full_lock", tilt_full_lock);
        v.check("key_steer_rate", [this] { return rate_problem(key_steer_rate); });
        v.check("key_return_rate", [this] { return rate_problem(key_return_rate); });
        v.check("analog_smoothing", [this] {
            return analog_smoothing >= 0 ? std::string() : std::string("0 or more seconds");
        });
        v.check("tilt_dead_zone", [this] {
            return tilt_dead_zone >= 0 && tilt_dead_zone < 90
                       ? std::string()
                       : std::string("an angle from 0 to below 90 degrees");
        });
        v.check("tilt_full_lock", [this] {
            return tilt_full_lock > tilt_dead_zone && tilt_full_lock <= 90
                       ? std::string()
                       : std::string("an angle above tilt_dead_zone, up to 90 degrees");
        });
    }

    // The input given to the car in the last frame.
    const DriveInput& input() const { return input_; }

    // The steer a tilt reading (in g, on the device's axes) asks for: the device's roll about
    // the axis out of the screen, right side down steering right.
    float tilt_steer(glm::vec3 acceleration) const;

    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

    static std::string rate_problem(float rate);

private:
    struct Lit {
        bool gas = false, brake = false, left = false, right = false, handbrake = false;
        bool wheel = false;  // held by a finger
    };
    // Lights the current scheme's controls in use and puts out all the others.
    void light_controls(const Lit& lit);
    CarController* car();
    // The scene's controls canvas, looked up once per enable.
    const MobileControls* canvas();
    // Moves the steer toward a digital target (-1, 0 or +1) at the key rates.
    void ramp_steer(float target, float dt);
    void smooth_steer(float target, float dt);

    DriveInput input_;
    ControlScheme scheme_ = ControlScheme::TouchButtons;
    bool scheme_known_ = false;
    bool missing_car_reported_ = false;
    engine::Ref<MobileControls> canvas_;
    bool looked_for_canvas_ = false;
};

}  // namespace drive
