// What a car leaves and throws as it drives: skid marks where its rear tyres slide, dust from
// tyres that spin or slide, and on a bump sparks at the contact, a sound and a shake of the
// chase camera that follows it. On snow (its controller's surface) the tyres press tracks
// wherever they roll and throw snow instead of dust, and lay no skid marks. Reads the car's motion
// from its pose frame to frame, so it works the same for a player's, a computer's or a scripted
// car. Depends on the component core, the media module and the drive package's car controller, skid
// marks and chase camera.
#pragma once

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/ref.h"
#include "platform/drive/skid_marks.h"

namespace engine {
struct Collision;
}

namespace drive {

// On the car's object (with its CarController and RigidBody); every effect is optional.
class VehicleEffects : public engine::Component {
public:
    engine::Ref<SkidMarks> skid_marks;
    // Emits at its rate while the tyres spin or slide, not at all otherwise.
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> sparks;
    // Its clip is played once per bump, louder for a harder one.
    engine::Ref<engine::AudioSource> bump_sound;
    // Metres across the rear axle's two tyres.
    float track = 1.5f;
    // A rear tyre slides when it moves sideways faster than this (m/s); with the handbrake on,
    // whenever the car rolls faster than it.
    float slide_speed = 1.6f;
    // Full throttle below this forward speed (m/s) spins the tyres.
    float spin_speed = 4.0f;
    float dust_rate = 40.0f;
    // On snow: tracks all four tyres press wherever they roll, and the snow they throw, at
    // `spray_rate` while they spin or slide and at `light_spray_rate` while the car rolls faster
    // than `spray_speed` (m/s).
    engine::Ref<SkidMarks> snow_tracks;
    engine::Ref<engine::ParticleSystem> snow_spray;
    float spray_rate = 60.0f;
    float light_spray_rate = 12.0f;
    float spray_speed = 5.0f;
    // Contacts slower than this (m/s) are not bumps; one at `hard_bump_speed` or faster gives
    // the full effect.
    float bump_speed = 1.5f;
    float hard_bump_speed = 8.0f;
    // Metres the chase camera shakes on a hard bump.
    float shake = 0.25f;

    template <class V>
    void describe(V& v) {
        v.field("skid_marks", skid_marks);
        v.field("dust", dust);
        v.field("sparks", sparks);
        v.field("bump_sound", bump_sound);
        v.field("track", track);
        v.field("slide_speed", slide_speed);
        v.field("spin_speed", spin_speed);
        v.field("dust_rate", dust_rate);
        v.field("snow_tracks", snow_tracks);
        v.field("snow_spray", snow_spray);
        v.field("spray_rate", spray_rate);
        v.field("light_spray_rate", light_spray_rate);
        v.field("spray_speed", spray_speed);
        v.field("bump_speed", bump_speed);
        v.field("hard_bump_speed", hard_bump_speed);
        v.field("shake", shake);
        v.check("track", [this] { return SkidMarks::positive_problem(track); });
        v.check("slide_speed", [this] { return SkidMarks::positive_problem(slide_speed); });
        v.check("spin_speed", [this] { return SkidMarks::positive_problem(spin_speed); });
        v.check("spray_rate", [this] { return non_negative_problem(spray_rate); });
        v.check("light_spray_rate", [this] { return non_negative_problem(light_spray_rate); });
        v.check("spray_speed", [this] { return SkidMarks::positive_problem(spray_speed); });
        v.check("bump_speed", [this] { return SkidMarks::positive_problem(bump_speed); });
        v.check("hard_bump_speed", [this] {
            return hard_bump_speed > bump_speed ? std::string()
                                                : std::string("a speed above bump_speed");
        });
    }

    // ---- for tests and the HUD
    bool sliding() const { return sliding_; }
    bool spinning() const { return spinning_; }
    // The car's surface is loose snow this frame.
    bool on_snow() const { return on_snow_; }
    int bumps() const { return bumps_; }

    void on_enable() override;
    void on_frame() override;
    static std::string non_negative_problem(float value);
    void on_collision_enter(engine::Collision& collision) override;

private:
    void shake_camera(float metres);
    // The tyres' marks and what they throw, on the ground the car is on.
    void leave_marks(const glm::vec3 (&tyres)[4], bool jumped);
    void throw_up(const glm::vec3& backward, float speed);

    // The rear tyres where they were last frame; unset after a gap (enable, a jump).
    glm::vec3 last_rear_[2]{};
    bool has_last_ = false;
    bool sliding_ = false;
    bool spinning_ = false;
    bool on_snow_ = false;
    int bumps_ = 0;
    double last_bump_ = -1.0;
};

}  // namespace drive
