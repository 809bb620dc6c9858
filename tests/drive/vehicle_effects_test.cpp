// What a car leaves and throws as it drives, through the real components on a Box2D car:
// skid marks where it slides that fade and go, dust while its tyres spin, and on a bump sparks,
// a sound and a shake of the chase camera; on snow, tracks wherever it rolls and thrown snow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/object.h"
#include "engine/testing/harness.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/skid_marks.h"
#include "platform/drive/surface.h"
#include "platform/drive/vehicle_effects.h"

using engine::testing::Harness;

namespace {

// Also the length of a one-frame hold, used where a loop must look at the car after every frame.
// As a float it lies just under 0.02, so a hold can run one frame more than the division suggests:
// 0.3 s takes 16 frames, not 15.
constexpr float kStep = 0.02f;

// A car heading +z from the origin with every effect, a camera chasing it, and a wall 120 m ahead.
const char* kScene = R"({"name": "Yard", "objects": [
  {"name": "Car", "tag": "Player", "components": [
    {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
    {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
    {"type": "CarController", "fields": {"max_speed": 120, "acceleration": 4, "wheel_base": 2.6}},
    {"type": "VehicleEffects", "fields": {"skid_marks": "/Car/SkidMarks:SkidMarks",
        "dust": "/Car/Dust:ParticleSystem", "sparks": "/Car/Sparks:ParticleSystem",
        "bump_sound": "/Car/Bump:AudioSource", "snow_tracks": "/Car/SnowTracks:SkidMarks",
        "snow_spray": "/Car/SnowSpray:ParticleSystem"}}], "children": [
    {"name": "Dust", "transform": {"position": [0, 0.2, -1.3]}, "components": [
      {"type": "ParticleSystem", "fields": {"looping": true, "max_particles": 40,
          "material": "materials/fx_dust.json", "velocity": [0, 0.8, 0], "spread": 1,
          "lifetime": 0.8, "start_size": 0.3, "end_size": 0.6}}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "fields": {"play_on_awake": false, "max_particles": 32,
          "material": "materials/fx_spark.json", "velocity": [0, 2, 0], "spread": 4,
          "lifetime": 0.4, "gravity": 9.8, "start_size": 0.1}}]},
    {"name": "SkidMarks", "components": [
      {"type": "SkidMarks", "fields": {"max_marks": 100, "fade_seconds": 6, "materials": [
          "materials/fx_skid_0.json", "materials/fx_skid_1.json", "materials/fx_skid_2.json"]}}]},
    {"name": "SnowTracks", "components": [
      {"type": "SkidMarks", "fields": {"max_marks": 400, "width": 0.3, "piece_length": 0.8,
          "fade_seconds": 20, "materials": ["materials/fx_skid_0.json"]}}]},
    {"name": "SnowSpray", "transform": {"position": [0, 0.2, -1.3]}, "components": [
      {"type": "ParticleSystem", "fields": {"looping": true, "max_particles": 60,
          "material": "materials/fx_dust.json", "lifetime": 0.6}}]},
    {"name": "Bump", "components": [
      {"type": "AudioSource", "fields": {"clip": "sounds/bump.wav", "play_on_awake": false}}]}]},
  {"name": "View", "components": [
    {"type": "Camera", "fields": {"main": true}}, {"type": "ChaseCamera", "fields": {"target": "/Car"}}]},
  {"name": "Wall", "transform": {"position": [0, 0, 120]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [30, 2, 1]}}]}
]})";

class Effects : public ::testing::Test {
protected:
    // The snow test calls this again for each ground, so it has to work on a harness that already
    // holds a scene.
    void SetUp() override {
        drive::register_components();
        h.set_delta(kStep);
        h.load_scene(kScene);
        h.tick();
    }
    // This and the accessors below look the component up by path on every call, so they still find
    // the right one after the scene is loaded again.
    drive::CarController& car() { return h.component<drive::CarController>("/Car"); }
    drive::VehicleEffects& effects() { return h.component<drive::VehicleEffects>("/Car"); }
    drive::SkidMarks& marks() { return h.component<drive::SkidMarks>("/Car/SkidMarks"); }
    engine::ParticleSystem& dust() { return h.component<engine::ParticleSystem>("/Car/Dust"); }
    drive::SkidMarks& tracks() { return h.component<drive::SkidMarks>("/Car/SnowTracks"); }
    engine::ParticleSystem& spray() {
        return h.component<engine::ParticleSystem>("/Car/SnowSpray");
    }
    engine::ParticleSystem& sparks() { return h.component<engine::ParticleSystem>("/Car/Sparks"); }
    drive::ChaseCamera& camera() { return h.component<drive::ChaseCamera>("/View"); }
    // Sets the input before every tick, so what a test reads afterwards belongs to the last frame
    // driven with it.
    void hold(drive::DriveInput input, double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            car().set_input(input);
            h.tick();
        }
    }
    Harness h;
};

}  // namespace

TEST_F(Effects, ASlideLaysMarksThatFadeStepByStepAndGo) {
    hold({.throttle = 1}, 4.0);
    // The slide further down needs speed; a slow car would fail there for the wrong reason.
    ASSERT_GT(car().speed_kmh(), 40.0f);
    EXPECT_EQ(marks().live_marks(), 0) << "driving straight leaves nothing";
    hold({.steer = 0.3f}, 0.5);
    EXPECT_EQ(marks().live_marks(), 0) << "nor does a turn within the tyres' grip";

    // Full lock and the handbrake together break the tyres loose, where the gentle steer above did
    // not.
    hold({.steer = 1, .handbrake = true}, 0.8);
    EXPECT_TRUE(effects().sliding());
    const int laid = marks().live_marks();
    EXPECT_GT(laid, 8) << "a mark for every stretch of the slide";
    EXPECT_GT(dust().live_particles(), 0) << "a slide throws dust too";
    EXPECT_EQ(marks().fade_step(0), 0);

    // Two seconds on, the first mark is a step paler; the spin dies out meanwhile.
    hold({}, 2.2);
    // The scene gives marks 6 s and three materials, so each step lasts 2 s. The first mark was
    // laid during the 0.8 s slide and is now between 2.2 and 3 s old, which falls in the second
    // step.
    EXPECT_EQ(marks().fade_step(0), 1) << "a third of the way through its life: the next step";
    // Waits for the slide to end one frame at a time; the cap of 500 frames turns an endless slide
    // into a failed assertion instead of a hang.
    for (int frames = 0; effects().sliding() && frames < 500; ++frames) hold({}, kStep);
    ASSERT_FALSE(effects().sliding());
    // More marks may have been laid as the spin died out, but none may have gone yet.
    EXPECT_GE(marks().live_marks(), laid);
    // Just over the 6 s fade, counted from the end of the slide, so even the last mark laid has
    // run out.
    h.tick_seconds(6.1);
    EXPECT_EQ(marks().live_marks(), 0) << "all gone once they have faded";
    EXPECT_EQ(dust().live_particles(), 0);
}

TEST_F(Effects, DustFliesWhileTheTyresSpinAndStopsOnceTheCarIsAway) {
    EXPECT_EQ(dust().live_particles(), 0) << "standing still";
    hold({.throttle = 1}, 0.3);
    EXPECT_TRUE(effects().spinning());
    EXPECT_GT(dust().live_particles(), 5);
    // Less throttle lets the tyres grip, and 4 s is far longer than the 0.8 s a dust particle
    // lives, so what was thrown earlier is gone too.
    hold({.throttle = 0.4f}, 4.0);
    EXPECT_FALSE(effects().spinning());
    EXPECT_EQ(dust().live_particles(), 0) << "rolling, the tyres grip";
    EXPECT_EQ(marks().live_marks(), 0) << "spinning on the spot leaves no marks";
}

TEST_F(Effects, ABumpSparksAtTheContactSoundsAndShakesTheCameraOnce) {
    engine::AudioSource& sound = h.component<engine::AudioSource>("/Car/Bump");
    hold({.throttle = 1}, 2.0);
    // Hard acceleration alone must not shake the camera, so the shake measured later comes from
    // the bump.
    EXPECT_EQ(camera().shake_amplitude(), 0.0f);
    // Stops on the very frame the bump is counted: the sparks live only 0.4 s and the shake dies
    // away, so a longer hold could miss both.
    for (int frames = 0; effects().bumps() == 0 && frames < 1000; ++frames)
        hold({.throttle = 1}, kStep);
    ASSERT_EQ(effects().bumps(), 1);
    EXPECT_GT(sparks().live_particles(), 6);
    EXPECT_EQ(sparks().play_count(), 0) << "emitted without a run of its own";
    EXPECT_GT(camera().shake_amplitude(), 0.05f);
    EXPECT_EQ(sound.one_shot_count(), 1);
    EXPECT_EQ(sound.last_one_shot_clip(), "sounds/bump.wav");
    // The sparks fly from the wall's face, ahead of the car.
    float nearest = 1e9f;
    // Hidden pieces are skipped. If none is visible, nearest keeps its huge starting value and the
    // check fails. The wall is centred at z = 120 and is 1 m deep, which puts its near face at
    // 119.5.
    for (const auto& piece : h.object("/Sparks particles").children())
        if (piece->get_component<engine::Renderer>()->visible)
            nearest = std::min(nearest, std::abs(piece->transform().position().z - 119.5f));
    EXPECT_LT(nearest, 1.0f);

    hold({.throttle = 1}, 2.0);  // pushing at the wall
    EXPECT_EQ(effects().bumps(), 1) << "pushing at the wall is the same bump";
    EXPECT_EQ(sound.one_shot_count(), 1);
    EXPECT_EQ(camera().shake_amplitude(), 0.0f) << "the jolt has died away";
    EXPECT_EQ(sparks().live_particles(), 0);
}

// A touch below the bump speed is no bump: a car parked against a wall nudges it all the time.
TEST_F(Effects, ATouchIsNoBump) {
    effects().bump_speed = 30.0f;
    effects().hard_bump_speed = 40.0f;
    hold({.throttle = 1}, 14.0);
    // Proves the car got there, as zero bumps would mean nothing for a car still on its way. Its
    // box is 4.2 m long, so its centre comes to rest near 119.5 - 2.1 = 117.4.
    ASSERT_GT(h.object("/Car").transform().position().z, 110.0f) << "at the wall";
    EXPECT_EQ(effects().bumps(), 0);
    EXPECT_EQ(sparks().live_particles(), 0);
    EXPECT_EQ(camera().shake_amplitude(), 0.0f);
}

// On loose snow every tyre presses a track wherever it rolls, spinning, sliding or not; hard
// ground (asphalt, ice, a cleared road) takes none. The tyres throw snow there, not dust.
TEST_F(Effects, OnSnowTheTyresPressTracksWhereverTheyRollAndThrowSnow) {
    struct Case {
        const char* ground;
        drive::Surface surface;
        bool tracks;
    };
    // Ice has less grip than the snow but is not marked as snow, so the rows show that the snow
    // flag decides about tracks, not low grip.
    const Case cases[] = {{"asphalt", {1.0f, false}, false},
                          {"packed snow", {0.4f, true}, true},
                          {"ice", {0.2f, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        // Loads the scene afresh, so position, speed and tracks from the previous ground don't
        // carry over.
        SetUp();
        car().set_ground(c.surface);
        h.tick_seconds(0.5);
        EXPECT_EQ(tracks().live_marks(), 0) << "standing still";
        hold({.throttle = 0.5f}, 5.0);
        // The car starts at the origin heading +z, so z is the distance rolled. At 24 m the count
        // below would be 4 × 24 / 0.8 = 120 pieces, give or take three per tyre. The scene's limit
        // of 400 marks is reached at 80 m, beyond which this sum would no longer hold.
        const float z = h.object("/Car").transform().position().z;
        ASSERT_GT(z, 4.0f);
        EXPECT_FALSE(effects().sliding()) << "rolling straight, gripping";
        EXPECT_EQ(effects().on_snow(), c.surface.snow);
        EXPECT_EQ(marks().live_marks(), 0);
        if (c.tracks) {
            // A piece per 0.8 m from each of four tyres, over the distance rolled.
            EXPECT_NEAR(tracks().live_marks(), 4.0f * z / 0.8f, 4.0f * 3);
            EXPECT_GT(spray().live_particles(), 0) << "a light spray at speed";
        } else {
            EXPECT_EQ(tracks().live_marks(), 0);
            EXPECT_EQ(spray().live_particles(), 0);
        }
        // Braked to a stop and standing: the tracks are there, no more are laid.
        for (int frames = 0; car().speed_kmh() > 0.5f && frames < 1000; ++frames)
            hold({.brake = 1}, kStep);
        // The pedal is let go because a brake held past the stop would back the car up and press
        // new tracks.
        hold({}, 0.5);
        ASSERT_LT(std::abs(car().speed_kmh()), 0.5f);
        const int laid = tracks().live_marks();
        hold({}, 2.0);
        // Equal means none added and none faded: tracks last 20 s in this scene, well beyond the
        // few seconds driven here.
        EXPECT_EQ(tracks().live_marks(), laid);
    }
}

TEST_F(Effects, OnSnowSpinningTyresThrowSnowAndASlideLaysNoRubber) {
    car().set_ground({0.4f, true});
    hold({.throttle = 1}, 0.3);
    ASSERT_TRUE(effects().spinning());
    EXPECT_GT(spray().live_particles(), 5);
    EXPECT_EQ(dust().live_particles(), 0) << "snow, not dust";
    // Compared with the component's own setting, so the check holds whatever full rate is
    // configured.
    EXPECT_EQ(spray().rate, effects().spray_rate);

    // Builds up speed first, so that the handbrake turn that follows really slides.
    hold({.throttle = 1}, 4.0);
    hold({.steer = 1, .handbrake = true}, 0.8);
    ASSERT_TRUE(effects().sliding());
    EXPECT_EQ(spray().rate, effects().spray_rate) << "a slide throws the full spray";
    // The same steer and handbrake lay more than eight marks in the slide test on the default
    // ground.
    EXPECT_EQ(marks().live_marks(), 0) << "rubber marks the asphalt, not the snow";
    EXPECT_GT(tracks().live_marks(), 0);
    EXPECT_EQ(dust().live_particles(), 0);
}
