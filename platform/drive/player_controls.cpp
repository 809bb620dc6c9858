/*
 * Turns keys and the current scheme's on-screen controls into one DriveInput per frame and passes
 * it to the car on the same object. on_frame merges keys and held buttons into on/off flags,
 * lights the controls to match, then moves the steer by one of two routes: a ramp for digital
 * steering, an exponential approach for the wheel or tilt. The steer in input_ carries over from
 * frame to frame, so both routes continue from where the last frame left it. Enabling and
 * disabling both clear it.
 */
#include "platform/drive/player_controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/control_settings.h"
#include "platform/drive/controls_log_items.h"
#include "platform/drive/mobile_controls.h"

namespace drive {

namespace {

// An unset button counts as not held, so a partly filled scheme still drives.
bool held(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.get();
    return b && b->is_held();
}

// The car's own control when it has one, else the canvas's.
template <class T>
const engine::Ref<T>& either(const OnScreenControls& own, const OnScreenControls* canvas,
                             engine::Ref<T> OnScreenControls::*field) {
    // With neither set, this is the car's own empty reference, so callers must allow for a null
    // control.
    const engine::Ref<T>& mine = own.*field;
    return mine || !canvas ? mine : canvas->*field;
}

// The gap, in units of full lock, below which smooth_steer lands on its target.
constexpr float kSettled = 0.005f;

// A control in use, by the keyboard or a finger, is drawn lit.
void light(const engine::Component* control, bool on) {
    if (!control) return;
    if (auto* image = control->object().get_component<engine::ui::Image>()) image->set_lit(on);
}

// The clamp stops an overshoot: from 0.95 toward 1 by 0.1 gives 1, not 1.05.
float toward(float from, float to, float step) {
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

}  // namespace

std::string PlayerControls::rate_problem(float rate) {
    return rate > 0 ? std::string() : std::string("a rate above 0 per second");
}

// The steer grows linearly from the edge of the dead zone, so there is no jump there. With the
// defaults, 17 degrees of roll gives (17 - 4) / (30 - 4) = 0.5, and 30 or more gives full lock.
// The divisor relies on tilt_full_lock being above tilt_dead_zone, which describe checks.
float PlayerControls::tilt_steer(glm::vec3 a) const {
    // Measured against the horizontal, so leaning the device back or forward changes nothing.
    const float roll = std::atan2(a.x, std::hypot(a.y, a.z)) * 180.0f / std::numbers::pi_v<float>;
    const float beyond = std::abs(roll) - tilt_dead_zone;
    // Written as a negation so that a NaN reading also steers nothing.
    if (!(beyond > 0)) return 0;
    return std::copysign(std::min(1.0f, beyond / (tilt_full_lock - tilt_dead_zone)), roll);
}

// Forgetting the scheme makes the next frame count as a switch, so the steer starts directly at
// the wheel's or tilt's position.
void PlayerControls::on_enable() {
    input_ = {};
    scheme_known_ = false;
    looked_for_canvas_ = false;
}

const MobileControls* PlayerControls::canvas() {
    // A failed search is remembered as well: a canvas added later is found only after the next
    // enable.
    if (!looked_for_canvas_) {
        canvas_ = world().find_first<MobileControls>();
        looked_for_canvas_ = true;
    }
    return canvas_.get();
}

void PlayerControls::light_controls(const Lit& lit) {
    // Reads the cached canvas without searching, so disabling before the first frame starts no
    // lookup.
    const MobileControls* on_screen = looked_for_canvas_ ? canvas_.get() : nullptr;
    const OnScreenControls* fallback = on_screen ? &on_screen->controls : nullptr;
    auto show = [&](auto OnScreenControls::*field, bool on) {
        light(either(controls, fallback, field).get(), on);
    };
    using C = OnScreenControls;
    // Every control is written on each call, whatever the scheme, which is how the old scheme's
    // lights go out after a switch.
    const bool buttons = scheme_ == ControlScheme::TouchButtons;
    const bool wheel = scheme_ == ControlScheme::SteeringWheel;
    const bool tilt = scheme_ == ControlScheme::Tilt;
    show(&C::gas_button, buttons && lit.gas);
    show(&C::brake_button, buttons && lit.brake);
    show(&C::left_button, buttons && lit.left);
    show(&C::right_button, buttons && lit.right);
    show(&C::handbrake_button, buttons && lit.handbrake);
    show(&C::wheel, wheel && (lit.left || lit.right || lit.wheel));
    show(&C::wheel_gas_button, wheel && lit.gas);
    show(&C::wheel_brake_button, wheel && lit.brake);
    show(&C::tilt_gas_button, tilt && lit.gas);
    show(&C::tilt_brake_button, tilt && lit.brake);
}

void PlayerControls::on_disable() {
    // Clearing input_ before the hand-over makes the car receive zeros instead of its last pedals
    // and steer.
    light_controls({});
    input_ = {};
    if (CarController* c = car()) c->set_input(input_);
}

CarController* PlayerControls::car() {
    CarController* c = object().get_component<CarController>();
    // The lookup is repeated on every call, so a CarController added later is picked up; the
    // report is made once and enabling does not re-arm it.
    if (!c && !missing_car_reported_) {
        missing_car_reported_ = true;
        engine::log().write(log_items::player_controls_no_car,
                            "PlayerControls on \"" + object().path() +
                                "\" has no CarController on its object to drive");
    }
    return c;
}

void PlayerControls::ramp_steer(float target, float dt) {
    // Counter-steering first comes back at the faster return rate.
    const bool back = target == 0 || input_.steer * target < 0;
    // With the default rates and a 0.02 s frame, steer 0.5 with target -1 drops by 0.1 a frame
    // until it reaches or crosses zero, then moves by 0.05.
    input_.steer = toward(input_.steer, target, (back ? key_return_rate : key_steer_rate) * dt);
}

void PlayerControls::smooth_steer(float target, float dt) {
    // The exponential makes the result independent of the frame rate: after 0.08 s at the default
    // smoothing, about 63 % of the gap is closed. Zero smoothing follows at once and avoids
    // dividing by zero.
    const float share = analog_smoothing > 0 ? 1.0f - std::exp(-dt / analog_smoothing) : 1.0f;
    input_.steer += (target - input_.steer) * share;
    // The approach never ends by itself; a car should not keep a trace of steer.
    if (std::abs(target - input_.steer) < kSettled) input_.steer = target;
}

void PlayerControls::on_frame() {
    const auto dt = static_cast<float>(world().time().delta());
    const engine::Input& in = engine::input();
    using engine::Key;
    bool gas = in.key(Key::Up) || in.key(Key::W);
    bool brake = in.key(Key::Down) || in.key(Key::S);
    bool left = in.key(Key::Left) || in.key(Key::A);
    bool right = in.key(Key::Right) || in.key(Key::D);
    bool handbrake = in.key(Key::Space);

    const ControlScheme scheme = settings().mobile_controller();
    // True for a single frame, so it must be worked out before scheme_ is overwritten.
    const bool switched = !scheme_known_ || scheme != scheme_;
    scheme_ = scheme;
    scheme_known_ = true;
    float analog = 0;
    bool has_analog = false;
    const MobileControls* on_screen = canvas();
    const OnScreenControls* fallback = on_screen ? &on_screen->controls : nullptr;
    auto pick = [&](auto OnScreenControls::*field) -> decltype(auto) {
        return either(controls, fallback, field);
    };
    using C = OnScreenControls;
    switch (scheme) {
        case ControlScheme::TouchButtons:
            gas = gas || held(pick(&C::gas_button));
            brake = brake || held(pick(&C::brake_button));
            left = left || held(pick(&C::left_button));
            right = right || held(pick(&C::right_button));
            handbrake = handbrake || held(pick(&C::handbrake_button));
            break;
        case ControlScheme::SteeringWheel:
            gas = gas || held(pick(&C::wheel_gas_button));
            brake = brake || held(pick(&C::wheel_brake_button));
            // Without a wheel has_analog stays false, and the steer ramps back to the centre as it
            // does for buttons.
            if (const SteeringWheel* w = pick(&C::wheel).get()) {
                analog = w->steer();
                has_analog = true;
            }
            break;
        case ControlScheme::Tilt:
            gas = gas || held(pick(&C::tilt_gas_button));
            brake = brake || held(pick(&C::tilt_brake_button));
            analog = tilt_steer(in.tilt());
            has_analog = true;
            break;
    }

    const SteeringWheel* wheel = pick(&C::wheel).get();
    light_controls({gas, brake, left, right, handbrake, wheel && wheel->is_held()});
    input_.throttle = gas ? 1.0f : 0.0f;
    input_.brake = brake ? 1.0f : 0.0f;
    input_.handbrake = handbrake;
    // Left and right together cancel to 0, which counts as no digital steering, so the wheel or
    // tilt takes over.
    const float digital = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    if (switched && digital == 0) {
        // A new scheme starts from its own controls, not from what the old one left.
        input_.steer = has_analog ? analog : 0.0f;
    } else if (digital != 0 || !has_analog) {
        // A steering key outranks the wheel and tilt; once it is released, smooth_steer eases back
        // to their position.
        ramp_steer(digital, dt);
    } else {
        smooth_steer(analog, dt);
    }
    if (CarController* c = car()) c->set_input(input_);
}

}  // namespace drive
