// The vehicle controller: drives a car's Box2D body on the ground plane from a DriveInput
// (engine, brakes, reverse, speed-sensitive steering on a bicycle model, tyre grip, handbrake),
// and keeps its engine sound and headlight state. Depends on the engine core, the physics
// module's RigidBody and the media module's AudioSource.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/media/audio_source.h"
#include "engine/physics/content_check.h"
#include "engine/ref.h"
#include "platform/drive/car_tuning.h"
#include "platform/drive/drive_input.h"

namespace engine {
class RigidBody;
}

namespace drive {

// On the object with the car's dynamic RigidBody. Each physics step it turns the input into
// velocity changes of the body; the simulation then moves it. Disabled, it takes no input and
// the car coasts to a stop. Right is the car's local +x: steering right turns it the way a
// positive yaw does.
//
// The model, per step: along the car, the engine force (tuning mass × acceleration) pulls in
// full up to 75% of the top speed and tapers to nothing at it, and covers the rolling
// resistance and air drag meanwhile, so full throttle settles exactly at the top speed; brakes
// and resistances slow the car to a standstill, never past it. The front wheels turn toward the
// input at the steer speed, their lock cut with speed so full lock asks 85% of the grip. Then
// the two axles (the wheel base apart, about the centre of mass, each carrying half the weight)
// take sideways impulses up to grip × their load: within that the car follows the bicycle's
// arc, past it it slides. The handbrake locks the rear axle: it then resists sliding both ways,
// with handbrake_grip of its grip.
class CarController : public engine::Component {
public:
    // The engine's looping sound; its pitch and volume follow the speed.
    engine::Ref<engine::AudioSource> engine_sound;

    template <class V>
    void describe(V& v) {
        v.field("mass", tuning_.mass);
        v.field("max_speed", tuning_.max_speed_kmh);
        v.field("max_reverse_speed", tuning_.max_reverse_speed_kmh);
        v.field("acceleration", tuning_.acceleration);
        v.field("brake_deceleration", tuning_.brake_deceleration);
        v.field("max_steer_angle", tuning_.max_steer_angle);
        v.field("steer_speed", tuning_.steer_speed);
        v.field("wheel_base", tuning_.wheel_base);
        v.field("grip", tuning_.grip);
        v.field("handbrake_grip", tuning_.handbrake_grip);
        v.field("rolling_resistance", tuning_.rolling_resistance);
        v.field("air_drag", tuning_.air_drag);
        v.field("engine_sound", engine_sound);
        v.field("idle_engine_volume", idle_volume_);
        v.field("min_engine_volume", min_volume_);
        v.field("max_engine_volume", max_volume_);
        v.field("min_engine_pitch", min_pitch_);
        v.field("max_engine_pitch", max_pitch_);
        v.field("low_beam", low_beam_);
        v.field("high_beam", high_beam_);
        using T = CarTuning;
        engine::physics::check_field(v, "mass", [this] { return T::mass_problem(tuning_.mass); });
        engine::physics::check_field(v, "max_speed",
                                     [this] { return T::speed_problem(tuning_.max_speed_kmh); });
        engine::physics::check_field(v, "max_reverse_speed", [this] {
            return T::speed_problem(tuning_.max_reverse_speed_kmh);
        });
        engine::physics::check_field(v, "acceleration",
                                     [this] { return T::positive_problem(tuning_.acceleration); });
        engine::physics::check_field(v, "brake_deceleration", [this] {
            return T::positive_problem(tuning_.brake_deceleration);
        });
        engine::physics::check_field(v, "max_steer_angle", [this] {
            return T::steer_angle_problem(tuning_.max_steer_angle);
        });
        engine::physics::check_field(v, "steer_speed",
                                     [this] { return T::positive_problem(tuning_.steer_speed); });
        engine::physics::check_field(v, "wheel_base",
                                     [this] { return T::positive_problem(tuning_.wheel_base); });
        engine::physics::check_field(v, "grip",
                                     [this] { return T::non_negative_problem(tuning_.grip); });
        engine::physics::check_field(v, "handbrake_grip",
                                     [this] { return T::share_problem(tuning_.handbrake_grip); });
        engine::physics::check_field(v, "rolling_resistance", [this] {
            return T::non_negative_problem(tuning_.rolling_resistance);
        });
        engine::physics::check_field(v, "air_drag",
                                     [this] { return T::non_negative_problem(tuning_.air_drag); });
        engine::physics::check_field(v, "idle_engine_volume",
                                     [this] { return volume_problem(idle_volume_); });
        engine::physics::check_field(v, "min_engine_volume",
                                     [this] { return volume_problem(min_volume_); });
        engine::physics::check_field(v, "max_engine_volume",
                                     [this] { return volume_problem(max_volume_); });
        engine::physics::check_field(v, "min_engine_pitch",
                                     [this] { return pitch_problem(min_pitch_); });
        engine::physics::check_field(v, "max_engine_pitch",
                                     [this] { return pitch_problem(max_pitch_); });
    }

    // ---- input
    // Used from the next physics step on, until set again; values are clamped to their ranges
    // (NaN counts as 0). Ignored while disabled; disabling clears it.
    void set_input(const DriveInput& input);
    const DriveInput& input() const { return input_; }

    // ---- state
    // Along the car's forward axis: negative when rolling backwards.
    float speed_kmh() const;
    // The front wheels' current angle in radians (positive to the right).
    float steer_angle() const { return steer_angle_; }
    // The largest wheel angle allowed at a speed: full lock at walking pace, shrinking so that
    // full lock asks no more sideways grip than the tyres have.
    float max_steer_angle_at(float speed_kmh) const;

    // ---- tunables
    const CarTuning& tuning() const { return tuning_; }
    // Throws std::invalid_argument naming the first bad field; the old tuning stays then.
    void set_tuning(const CarTuning& tuning);
    float max_speed_kmh() const { return tuning_.max_speed_kmh; }
    float max_reverse_speed_kmh() const { return tuning_.max_reverse_speed_kmh; }
    // m/s² at full throttle, up to 75% of the top speed (with the body at the tuning's mass).
    float max_acceleration() const { return tuning_.acceleration; }
    // m/s² at full brake (the resistances come on top).
    float brake_deceleration() const { return tuning_.brake_deceleration; }
    float max_steer_angle() const { return tuning_.max_steer_angle; }
    float wheel_base() const { return tuning_.wheel_base; }
    // In g.
    float grip() const { return tuning_.grip; }

    // ---- engine sound: volumes 0..1 and pitches 0..kMaxPitch (clamped); take effect at once.
    // Stopped, the engine plays at the idle volume and the minimum pitch; moving, volume and
    // pitch go from their minimum to their maximum with the share of the top speed (forward or
    // reverse) the car is doing.
    void set_idle_engine_volume(float volume);
    void set_min_engine_volume(float volume);
    void set_max_engine_volume(float volume);
    void set_min_engine_pitch(float pitch);
    void set_max_engine_pitch(float pitch);
    float idle_engine_volume() const { return idle_volume_; }
    float min_engine_volume() const { return min_volume_; }
    float max_engine_volume() const { return max_volume_; }
    float min_engine_pitch() const { return min_pitch_; }
    float max_engine_pitch() const { return max_pitch_; }

    // ---- headlights: state only, drawn by the renderer.
    void set_low_beam(bool on) { low_beam_ = on; }
    void set_high_beam(bool on) { high_beam_ = on; }
    bool low_beam() const { return low_beam_; }
    bool high_beam() const { return high_beam_; }

    void on_enable() override;
    void on_disable() override;
    void on_physics_step() override;

    static constexpr float kMaxPitch = 10.0f;
    static std::string volume_problem(float v);
    static std::string pitch_problem(float v);

private:
    engine::RigidBody* body() const;
    // m/s along the car's forward axis.
    float forward_speed() const;
    // Sets the engine sound's pitch and volume from the current speed and settings.
    void update_engine_sound();

    CarTuning tuning_;
    DriveInput input_;
    float steer_angle_ = 0.0f;
    float idle_volume_ = 1.0f;
    float min_volume_ = 0.6f;
    float max_volume_ = 1.0f;
    float min_pitch_ = 0.75f;
    float max_pitch_ = 1.75f;
    bool low_beam_ = false;
    bool high_beam_ = false;
    // A disable raised the body's damping so it coasts to a stop; enable puts it back.
    bool coasting_ = false;
    bool reported_no_body_ = false;
};

}  // namespace drive
