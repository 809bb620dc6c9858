// The vehicle controller: drives a car's Box2D body on the ground plane from a DriveInput
// (engine, brakes, reverse, speed-sensitive steering on a bicycle model, tyre grip, handbrake),
// and keeps its engine sound and headlight state. Depends on the engine core, the physics
// module's RigidBody and the media module's AudioSource.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/audio_source.h"
#include "engine/ref.h"
#include "platform/drive/car_tuning.h"
#include "platform/drive/drive_input.h"
#include "platform/drive/engine_sound.h"
#include "platform/drive/headlight_beams.h"
#include "platform/drive/headlights.h"
#include "platform/drive/surface.h"

namespace engine {
class RigidBody;
}

namespace drive {

class SurfaceArea;

// On the object with the car's dynamic RigidBody. Each physics step it turns the input into
// velocity changes of the body; the simulation then moves it. Disabled, it takes no input and
// the car coasts to a stop. Right is the car's local +x: steering right turns it the way a
// positive yaw does. The motion itself is step_car's (car_dynamics.h).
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
        v.field("ground_grip", ground_.grip);
        v.field("snow_ground", ground_.snow);
        v.field("engine_sound", engine_sound);
        v.field("idle_engine_volume", sound_.idle_volume);
        v.field("min_engine_volume", sound_.min_volume);
        v.field("max_engine_volume", sound_.max_volume);
        v.field("min_engine_pitch", sound_.min_pitch);
        v.field("max_engine_pitch", sound_.max_pitch);
        v.field("low_beam", lights_.low_beam);
        v.field("high_beam", lights_.high_beam);
        check_tuning(v);
        check_sound(v);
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

    // ---- the ground: the scene's, and the surface areas the car is in
    // The ground of the scene it drives in, where no SurfaceArea says otherwise. Throws
    // std::invalid_argument for a bad grip share; the old ground stays then.
    void set_ground(const Surface& ground);
    const Surface& ground() const { return ground_; }
    // What it drives on now: the SurfaceArea entered last that it is still in, else its ground.
    const Surface& surface() const;

    // ---- tunables: the car's own; the figures below are those in effect on its surface
    const CarTuning& tuning() const { return tuning_; }
    // Throws std::invalid_argument naming the first bad field; the old tuning stays then.
    void set_tuning(const CarTuning& tuning);
    float max_speed_kmh() const { return tuning_.max_speed_kmh; }
    float max_reverse_speed_kmh() const { return tuning_.max_reverse_speed_kmh; }
    // m/s² at full throttle, up to 75% of the top speed (with the body at the tuning's mass).
    float max_acceleration() const { return on_surface(tuning_, surface()).acceleration; }
    // m/s² at full brake (the resistances come on top).
    float brake_deceleration() const { return on_surface(tuning_, surface()).brake_deceleration; }
    float max_steer_angle() const { return tuning_.max_steer_angle; }
    float wheel_base() const { return tuning_.wheel_base; }
    // In g.
    float grip() const { return on_surface(tuning_, surface()).grip; }

    // ---- engine sound (see EngineSound): clamped, and in effect at once.
    void set_idle_engine_volume(float volume);
    void set_min_engine_volume(float volume);
    void set_max_engine_volume(float volume);
    void set_min_engine_pitch(float pitch);
    void set_max_engine_pitch(float pitch);
    // All five at once, each clamped as by its own setter.
    void set_engine_sound(const EngineSound& sound);
    float idle_engine_volume() const { return sound_.idle_volume; }
    float min_engine_volume() const { return sound_.min_volume; }
    float max_engine_volume() const { return sound_.max_volume; }
    float min_engine_pitch() const { return sound_.min_pitch; }
    float max_engine_pitch() const { return sound_.max_pitch; }
    // The player's effects volume, 0..1 (clamped), over whatever the settings above give.
    void set_engine_volume_scale(float scale);
    float engine_volume_scale() const { return volume_scale_; }

    // ---- headlights: cast as spot lights while the car's object is active, whether the
    // controller is enabled or not (a parked car keeps its lights on).
    void set_low_beam(bool on) { lights_.low_beam = on; }
    void set_high_beam(bool on) { lights_.high_beam = on; }
    bool low_beam() const { return lights_.low_beam; }
    bool high_beam() const { return lights_.high_beam; }
    const Headlights& headlights() const { return lights_; }

    void on_create() override;
    void on_destroy() override;
    void on_enable() override;
    void on_disable() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    engine::RigidBody* body() const;
    // m/s along the car's forward axis.
    float forward_speed() const;
    // Sets the engine sound's pitch and volume from the current speed and settings.
    void update_engine_sound();

    template <class V>
    void check_tuning(V& v) {
        using T = CarTuning;
        const CarTuning& t = tuning_;
        v.check("mass", [&] { return T::mass_problem(t.mass); });
        v.check("max_speed", [&] { return T::speed_problem(t.max_speed_kmh); });
        v.check("max_reverse_speed", [&] { return T::speed_problem(t.max_reverse_speed_kmh); });
        v.check("acceleration", [&] { return T::positive_problem(t.acceleration); });
        v.check("brake_deceleration", [&] { return T::positive_problem(t.brake_deceleration); });
        v.check("max_steer_angle", [&] { return T::steer_angle_problem(t.max_steer_angle); });
        v.check("steer_speed", [&] { return T::positive_problem(t.steer_speed); });
        v.check("wheel_base", [&] { return T::positive_problem(t.wheel_base); });
        v.check("grip", [&] { return T::non_negative_problem(t.grip); });
        v.check("handbrake_grip", [&] { return T::share_problem(t.handbrake_grip); });
        v.check("rolling_resistance",
                [&] { return T::non_negative_problem(t.rolling_resistance); });
        v.check("air_drag", [&] { return T::non_negative_problem(t.air_drag); });
        v.check("ground_grip", [&] { return Surface::grip_problem(ground_.grip); });
    }
    template <class V>
    void check_sound(V& v) {
        const EngineSound& s = sound_;
        v.check("idle_engine_volume", [&] { return EngineSound::volume_problem(s.idle_volume); });
        v.check("min_engine_volume", [&] { return EngineSound::volume_problem(s.min_volume); });
        v.check("max_engine_volume", [&] { return EngineSound::volume_problem(s.max_volume); });
        v.check("min_engine_pitch", [&] { return EngineSound::pitch_problem(s.min_pitch); });
        v.check("max_engine_pitch", [&] { return EngineSound::pitch_problem(s.max_pitch); });
    }

    CarTuning tuning_;
    Surface ground_;
    // The surface areas its body overlaps, in the order it entered them; kept while enabled
    // (a disabled component hears no exits, so the list is found afresh from the overlaps).
    std::vector<engine::Ref<SurfaceArea>> areas_;
    EngineSound sound_;
    float volume_scale_ = 1.0f;
    Headlights lights_;
    HeadlightBeams beams_{*this, lights_};
    DriveInput input_;
    float steer_angle_ = 0.0f;
    // A disable raised the body's damping so it coasts to a stop; enable puts it back.
    bool coasting_ = false;
    bool reported_no_body_ = false;
};

}  // namespace drive
