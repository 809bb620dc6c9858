/*
 * Drives a simulated car on a flat plane and checks its speed, braking, steering, sliding, sound
 * and lights, mostly against figures worked out from its own tunables. The fixture loads a one-car
 * JSON scene, and its helpers feed a DriveInput to the controller, step physics in fixed 0.02 s
 * steps and read results back from the Box2D body or the transform. An input set once stays in
 * force over later steps, so a test sets it and then only steps. The scene must be loaded and
 * ticked before physics moves the car. Tests outside the fixture build their own Harness, for
 * repeated runs, failing loads and a car without a body.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/media/audio_source.h"
#include "engine/media/draw_registry.h"
#include "engine/media/light_source.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/car_log_items.h"
#include "platform/drive/drive_components.h"

using drive::CarController;
using drive::DriveInput;
using engine::RigidBody;
using engine::testing::Harness;
using engine::testing::step_physics;

namespace {

// Seconds per physics step, so 50 steps make a second; loop bounds such as 60 * 50 are seconds
// times steps per second.
constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

// A car on an empty plane, heading +z from the origin; `fields` go to its CarController.
std::string car_scene(const std::string& fields = "") {
    // CarController stands fourth, at index 3, and the bad-tunables test spells that index out in
    // the error location it expects. Extra fields follow engine_sound after a comma, so `fields`
    // must be bare JSON members with no leading comma or braces.
    return R"({"name": "Flat", "objects": [{"name": "Car", "components": [
        {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
        {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
        {"type": "AudioSource", "fields": {"loop": true, "play_on_awake": false}},
        {"type": "CarController", "fields": {"engine_sound": "/Car:AudioSource")" +
           (fields.empty() ? "" : ", " + fields) + "}}]}]}";
}

class Car : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types must be registered and the step length set before load(), which
        // names those types in JSON and already ticks once.
        drive::register_components();
        h.set_delta(kStep);
        load();
    }
    // Loads the car and lets it start (physics steps reach started components only).
    void load(const std::string& fields = "") {
        h.load_scene(car_scene(fields));
        h.tick(1);
    }
    // Looked up by path on each call, so the helpers keep working after load() has replaced the
    // scene. A reference kept across a load() would belong to the old car.
    CarController& car() { return h.component<CarController>("/Car"); }
    RigidBody& rb() { return h.component<RigidBody>("/Car"); }
    b2Body& box2d() { return *rb().box2d_body(); }
    glm::vec3 position() { return h.object("/Car").transform().position(); }
    float yaw() { return engine::physics::yaw_of(h.object("/Car").transform().rotation()); }
    float kmh() { return car().speed_kmh(); }

    void run(const DriveInput& input, float seconds) {
        // The input is set once and the car keeps it for the whole run and beyond, until the next
        // set_input. Rounding, not truncating, keeps 0.3 s at 15 steps even if the float division
        // lands just under 15.
        car().set_input(input);
        step_physics(h, static_cast<int>(std::lround(seconds / kStep)));
    }
    // Rolling straight ahead at a speed, as if it had got there.
    void launch(float speed_kmh) { rb().set_velocity({0, 0, speed_kmh / 3.6f}); }
    // Holds a speed with the throttle (a proportional foot) while steering.
    void hold(float speed_kmh, float steer, bool handbrake, float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            // Full throttle from 2 km/h below the target, falling to none at the target; it never
            // brakes. The speed therefore settles slightly under the target, by just enough to
            // give the throttle that balances the losses.
            const float throttle = std::clamp((speed_kmh - kmh()) * 0.5f, 0.0f, 1.0f);
            car().set_input({throttle, 0, steer, handbrake});
            step_physics(h, 1);
        }
    }
    // Sideways speed of the rear axle over the car's speed: 0 while the rear tyres hold.
    float rear_slip() {
        const b2Body& b = box2d();
        // The ground plane's z is Box2D's y, so the body's local (0, 1) is the car's forward and
        // (1, 0) its side.
        const b2Vec2 forward = b.GetWorldVector({0, 1});
        // The rear axle lies half a wheel base behind the centre of mass. Its own velocity
        // includes the part due to yaw, so a car turning cleanly reads about 0 here although its
        // centre moves a little sideways.
        const b2Vec2 rear = b.GetWorldCenter() - 0.5f * car().wheel_base() * forward;
        const b2Vec2 v = b.GetLinearVelocityFromWorldPoint(rear);
        // Needs a moving car: at rest this is 0/0, a NaN that fails every EXPECT_LT.
        return std::abs(b2Dot(v, b.GetWorldVector({1, 0}))) / b.GetLinearVelocity().Length();
    }
    // Radius of the path being driven: speed over yaw rate.
    float turn_radius() {
        // From v = ω·r. Meaningful only in a turn: the yaw rate is near 0 when driving straight
        // and the radius grows without bound.
        return box2d().GetLinearVelocity().Length() / std::abs(box2d().GetAngularVelocity());
    }

    Harness h;
};

}  // namespace

TEST_F(Car, FullThrottleReachesTheTopSpeedAndNoMore) {
    const float top = car().max_speed_kmh();
    // to_100 is -1 until 100 km/h is first reached. If that never happens, the 8 s lower bound
    // fails the test.
    float fastest = 0, to_100 = -1, t = 0;
    car().set_input({1, 0, 0, false});
    for (int i = 0; i < 60 * 50; ++i) {
        step_physics(h, 1);
        t += kStep;
        // The peak is tracked as well as the final speed, since an overshoot that settled back
        // would not show at the end of the minute.
        fastest = std::max(fastest, kmh());
        if (to_100 < 0 && kmh() >= 100) to_100 = t;
    }
    EXPECT_LE(fastest, top * 1.0001f);
    EXPECT_GT(kmh(), top - 0.5f);
    EXPECT_GT(to_100, 8.0f) << "a small car";
    EXPECT_LT(to_100, 10.0f);
    EXPECT_NEAR(position().x, 0.0f, 1e-4f) << "straight ahead";
    EXPECT_NEAR(yaw(), 0.0f, 1e-5f);
}

TEST_F(Car, BrakeStopsWithinTheDistanceTheTunablesPredict) {
    // Full brake a_b, rolling resistance a_r and air drag k·v²/m slow the car together:
    //     dv/dx = -(a_b + a_r + k·v²/m) / v   =>   d = m/(2k) · ln(1 + k·v0² / (m·(a_b + a_r)))
    // (d = v0²/(2·(a_b + a_r)) without drag). The fixed steps may cut it short by one step's
    // travel, v0·Δt.
    const drive::CarTuning t = car().tuning();
    struct Case {
        const char* name;
        float from_kmh;  // < 0: from the top speed reached by full throttle
    };
    for (const Case& c : {Case{"top speed", -1}, Case{"100 km/h", 100}, Case{"30 km/h", 30}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh car at rest at the origin, facing +z, which launch() relies on as
        // it sets a world velocity along z.
        load();
        if (c.from_kmh < 0)
            run({1, 0, 0, false}, 45);
        else
            launch(c.from_kmh);
        // Measured, not taken from the case, because the top-speed case only knows its speed after
        // the 45 s run.
        const float v0 = kmh() / 3.6f;
        const float start = position().z;
        car().set_input({0, 1, 0, false});
        int steps = 0;
        // The brake held at rest would start reversing, so the loop ends at the first step with no
        // forward speed. The 1000 steps (20 s) only keep a car that never stops from hanging the
        // test.
        while (kmh() > 0.0f && steps < 1000) {
            step_physics(h, 1);
            ++steps;
        }
        const float predicted =
            t.mass / (2 * t.air_drag) *
            std::log(1 + t.air_drag * v0 * v0 /
                             (t.mass * (t.brake_deceleration + t.rolling_resistance)));
        // At 100 km/h, v0 is 27.8 m/s and the tolerance 0.56 m.
        EXPECT_NEAR(position().z - start, predicted, v0 * kStep);
        // Since ln(1 + x) < x, the prediction must lie below the brake-only distance; this checks
        // the formula, not the car.
        EXPECT_LT(predicted, v0 * v0 / (2 * t.brake_deceleration)) << "drag shortens it";
    }
}

TEST_F(Car, BrakeFromRestReversesUpToTheReverseTopSpeed) {
    // Reverse speeds are negative, so the minimum is the fastest the car went backwards.
    float slowest = 0;
    car().set_input({0, 1, 0, false});
    for (int i = 0; i < 20 * 50; ++i) {
        step_physics(h, 1);
        slowest = std::min(slowest, kmh());
    }
    EXPECT_GE(slowest, -car().max_reverse_speed_kmh() * 1.0001f);
    EXPECT_LT(kmh(), -car().max_reverse_speed_kmh() + 0.5f);
    EXPECT_LT(position().z, -50.0f);

    // Throttle while rolling back brakes first, then drives ahead.
    run({1, 0, 0, false}, 0.5f);
    // After half a second it has shed at least 10 km/h yet still rolls backwards, so the throttle
    // neither flips the speed at once nor pushes it further into reverse.
    EXPECT_GT(kmh(), -car().max_reverse_speed_kmh() + 10);
    EXPECT_LT(kmh(), 0.0f);
    run({1, 0, 0, false}, 3);
    EXPECT_GT(kmh(), 5.0f);
}

TEST_F(Car, TurnsTightAtLowSpeedAndWideAtHighSpeedWithoutSliding) {
    // Full lock at walking pace: the bicycle's rear axle circles at L/tan(δ); the centre sits
    // half a wheel base further out. At speed the lock is cut so the turn asks 85% of the grip:
    // r = v²/(0.85·grip·g).
    const drive::CarTuning t = car().tuning();
    // The hypotenuse of the rear axle's radius and the half wheel base, as turn_radius() measures
    // at the centre of mass and not at the axle.
    const float low_radius =
        std::hypot(t.wheel_base / std::tan(t.max_steer_angle), t.wheel_base / 2);
    struct Case {
        float kmh;
        float radius;
    };
    // A radius of 0 means the grip limit decides and the expected value comes from the speed. That
    // gives about 14.8/grip m at 40 km/h, 59/grip m at 80 and 133/grip m at 120: double the speed,
    // four times the radius.
    for (const Case& c : {Case{10, low_radius}, Case{40, 0}, Case{80, 0}, Case{120, 0}}) {
        const float v = c.kmh / 3.6f;
        const float expected = c.radius > 0 ? c.radius : v * v / (0.85f * t.grip * kG);
        SCOPED_TRACE(c.kmh);
        load();
        launch(c.kmh);
        // Six seconds let the steering and the speed settle, since the radius is read once, at the
        // end.
        hold(c.kmh, 1, false, 6);
        EXPECT_NEAR(kmh(), c.kmh, 1.0f);
        EXPECT_NEAR(turn_radius(), expected, expected * 0.08f);
        // Box2D counts turns from x towards y, here from right towards forward, so a right turn is
        // negative there while the engine's yaw counts it positive.
        EXPECT_LT(box2d().GetAngularVelocity(), 0) << "right is a positive yaw";
        // The pose is read after the step it turned in, so ω·Δt (≤ 0.03) shows as slip.
        EXPECT_LT(rear_slip(), 0.04f) << "the tyres hold the turn";
    }
    load();
    launch(10);
    hold(10, -1, false, 6);
    EXPECT_NEAR(turn_radius(), low_radius, low_radius * 0.08f);
    EXPECT_GT(box2d().GetAngularVelocity(), 0) << "left";
}

TEST_F(Car, HandbrakeLetsTheRearSlideAndSlowsTheCar) {
    launch(60);
    hold(60, 1, false, 2);
    EXPECT_LT(rear_slip(), 0.02f);
    // Speed and yaw rate of the settled turn, the baseline for the slide that follows.
    const float before = kmh();
    const float yaw_rate = std::abs(box2d().GetAngularVelocity());
    // Same steering as before, but no throttle and the handbrake on, so the swing comes from the
    // rear tyres' lost grip and not from more lock.
    run({0, 0, 1, true}, 0.3f);
    EXPECT_GT(std::abs(box2d().GetAngularVelocity()), 1.5f * yaw_rate) << "it swings round";
    // Carries the same slide on to 0.6 s in all, when the slip and the lost speed are read.
    run({0, 0, 1, true}, 0.3f);
    EXPECT_GT(rear_slip(), 0.2f) << "the rear steps out";
    EXPECT_LT(kmh(), before - 5);
    // Three seconds without any input; the car must still be rolling at the end for the slip ratio
    // to mean anything.
    run({0, 0, 0, false}, 3);
    EXPECT_LT(rear_slip(), 0.02f) << "grip comes back when the handbrake is let go";
}

TEST_F(Car, SlidesWhenAskedForMoreThanTheGrip) {
    // Thrown sideways faster than the tyres can stop in a step: the slide bleeds off at the
    // grip, ≈ grip·g, not at once.
    rb().set_velocity({10, 0, 0});
    // 25 steps are 0.5 s, the 0.5 in the expected speed: 10 - 4.9·grip m/s is left.
    step_physics(h, 25);
    const float sideways = rb().velocity().x;
    const float expected = 10 - car().grip() * kG * 0.5f;
    EXPECT_NEAR(sideways, expected, 0.3f);
    // 1.5 s in all. At a grip of 1 the 10 m/s are gone after about 1.02 s, so the sideways speed
    // must have reached zero and stayed there, without swinging to the other side.
    step_physics(h, 50);
    EXPECT_NEAR(rb().velocity().x, 0.0f, 1e-3f);
}

TEST_F(Car, AWallStopsItAtFullThrottle) {
    // Replaces the fixture's scene, so the tick that load() would do has to follow here. This car
    // names no engine sound, and the wall is a collider without a RigidBody.
    h.load_scene(R"({"name": "Walled", "objects": [
        {"name": "Car", "components": [
            {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
            {"type": "CarController"}]},
        {"name": "Wall", "transform": {"position": [0, 0, 40]},
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 2, 1]}}]}]})");
    h.tick(1);
    // Long enough to reach the wall and keep pushing, so the checks see a car held under full
    // throttle and not one just arriving.
    run({1, 0, 0, false}, 10);
    // The car's front (half of 4.2 m) rests against the wall's face (half of 1 m).
    EXPECT_NEAR(position().z, 40 - 0.5f - 2.1f, 0.1f);
    EXPECT_NEAR(position().x, 0.0f, 0.01f);
    EXPECT_LT(std::abs(kmh()), 1.0f);
}

TEST_F(Car, LetGoItCoastsToAStopAndStays) {
    // The resistances alone, a_r + k·v²/m, as in the brake case with no brake:
    //     d = m/(2k) · ln(1 + k·v0²/(m·a_r)),   t = √(m/(k·a_r)) · atan(v0·√(k/(m·a_r)))
    const drive::CarTuning t = car().tuning();
    const float v0 = 60 / 3.6f;
    // √(k/(m·a_r)), shared by both formulas: its square times v0² is the logarithm's term, and
    // 1/(scale·a_r) equals √(m/(k·a_r)). Air drag and rolling resistance must both be above 0, or
    // these divide by zero.
    const float scale = std::sqrt(t.air_drag / (t.mass * t.rolling_resistance));
    const float distance = t.mass / (2 * t.air_drag) * std::log(1 + scale * scale * v0 * v0);
    const float seconds = std::atan(v0 * scale) / (scale * t.rolling_resistance);
    launch(60);
    int steps = 0;
    // The limit of 5000 steps is 100 s and only guards against a car that never stops.
    while (kmh() > 0.0f && steps < 5000) {
        step_physics(h, 1);
        ++steps;
    }
    EXPECT_NEAR(static_cast<float>(steps) * kStep, seconds, 2 * kStep);
    // The car started at the origin, so its z is the distance covered.
    EXPECT_NEAR(position().z, distance, v0 * kStep);
    EXPECT_EQ(kmh(), 0.0f);
    const glm::vec3 stopped = position();
    // Exact equality on purpose: the smallest drift over 100 steps fails.
    run({}, 2);
    EXPECT_EQ(position(), stopped) << "no creep once stopped";
}

TEST_F(Car, DisabledItIgnoresInputAndCoastsToAStop) {
    // The input is given before disabling, to show it is dropped, and again afterwards, to show it
    // is refused.
    car().set_input({1, 0, 0.5f, false});
    car().set_enabled(false);
    EXPECT_EQ(car().input().throttle, 0.0f) << "disabling clears the input";
    car().set_input({1, 0, 1, false});
    EXPECT_EQ(car().input().throttle, 0.0f);
    run({1, 0, 1, false}, 2);
    EXPECT_EQ(position(), glm::vec3(0)) << "no input taken";

    launch(60);
    // Empty input, so the car slows by itself while disabled. Near zero is enough here, unlike the
    // exact stop asked of the enabled car.
    run({}, 15);
    EXPECT_LT(std::abs(kmh()), 0.05f);
    const glm::vec3 where = position();
    // Rules out a car that stops dead when disabled.
    EXPECT_GT(where.z, 10.0f);

    car().set_enabled(true);
    // The scene gives the body a drag of 0, so this is the value to return to; damping left over
    // would slow the driven car on top of its own resistances.
    EXPECT_EQ(box2d().GetLinearDamping(), 0.0f) << "the body's own drag is back";
    // One value above the range, one below and a NaN. Clamping alone would let the NaN through, as
    // its comparisons are all false, and it would spread into the pose.
    car().set_input({2, -1, std::nanf(""), false});
    EXPECT_EQ(car().input().throttle, 1.0f) << "clamped";
    EXPECT_EQ(car().input().brake, 0.0f);
    EXPECT_EQ(car().input().steer, 0.0f) << "NaN steers nowhere";
    run(car().input(), 2);
    EXPECT_GT(kmh(), 15.0f);
}

TEST_F(Car, EngineSoundFollowsTheSpeedAndItsSettingsAtOnce) {
    auto& sound = h.component<engine::AudioSource>("/Car");
    auto& c = car();
    c.set_idle_engine_volume(0.3f);
    c.set_min_engine_volume(0.5f);
    c.set_max_engine_volume(0.9f);
    c.set_min_engine_pitch(0.8f);
    c.set_max_engine_pitch(1.6f);
    // No step has run since the setters, so they must have updated the source themselves.
    EXPECT_FLOAT_EQ(sound.volume(), 0.3f) << "idle when stopped";
    EXPECT_FLOAT_EQ(sound.pitch(), 0.8f);

    struct Case {
        float kmh;
        float volume, pitch;
    };
    // Volume and pitch run linearly from min to max with the share of top speed. At 35 of 140 km/h
    // the share is 0.25: 0.5 + 0.4·0.25 = 0.6 and 0.8 + 0.8·0.25 = 1.0. Reverse is measured
    // against its own top speed, so -15 gives the same share of a half as 70 forwards.
    for (const Case& k : {Case{35, 0.6f, 1.0f}, Case{70, 0.7f, 1.2f}, Case{140, 0.9f, 1.6f},
                          Case{-15, 0.7f, 1.2f}}) {
        SCOPED_TRACE(k.kmh);
        launch(k.kmh);
        step_physics(h, 1);
        // Uses the speed after the step, already a little below the launch speed, so the first
        // check can be tight while the rounded table values get more room.
        const float x =
            std::abs(kmh()) / (k.kmh < 0 ? c.max_reverse_speed_kmh() : c.max_speed_kmh());
        EXPECT_NEAR(sound.volume(), 0.5f + 0.4f * x, 1e-4f);
        EXPECT_NEAR(sound.volume(), k.volume, 0.01f);
        EXPECT_NEAR(sound.pitch(), k.pitch, 0.02f);
    }

    // The effects volume scales what the settings give, at once and on every later step.
    const float full = sound.volume();
    c.set_engine_volume_scale(0.5f);
    EXPECT_NEAR(sound.volume(), full / 2, 1e-4f);
    step_physics(h, 1);
    EXPECT_NEAR(sound.volume(), full / 2, 0.01f);
    c.set_engine_volume_scale(3);
    EXPECT_EQ(c.engine_volume_scale(), 1.0f) << "clamped";

    // The pause silences the engine setting by setting: each setter acts before any step.
    for (auto set : {&CarController::set_idle_engine_volume, &CarController::set_max_engine_pitch,
                     &CarController::set_max_engine_volume, &CarController::set_min_engine_pitch,
                     &CarController::set_min_engine_volume})
        (c.*set)(0);
    EXPECT_EQ(sound.volume(), 0.0f);
    EXPECT_EQ(sound.pitch(), 0.0f);
    // The car still rolls backwards from the last case, so the maximum counts in the volume. At
    // rest the idle volume, now 0, would play instead.
    c.set_max_engine_volume(1);
    EXPECT_GT(sound.volume(), 0.0f);
    c.set_max_engine_volume(7);
    EXPECT_EQ(c.max_engine_volume(), 1.0f) << "clamped";
    c.set_min_engine_pitch(-1);
    EXPECT_EQ(c.min_engine_pitch(), 0.0f);
}

TEST_F(Car, HeadlightsSwitchAndLoadFromContent) {
    EXPECT_FALSE(car().low_beam());
    EXPECT_FALSE(car().high_beam());
    // The beams are independent: switching one must leave the other as it was, in both directions.
    car().set_low_beam(true);
    EXPECT_TRUE(car().low_beam());
    EXPECT_FALSE(car().high_beam());
    car().set_high_beam(true);
    car().set_low_beam(false);
    EXPECT_FALSE(car().low_beam());
    EXPECT_TRUE(car().high_beam());

    load(R"("low_beam": true, "high_beam": true, "mass": 900)");
    EXPECT_TRUE(car().low_beam());
    EXPECT_TRUE(car().high_beam());
    EXPECT_FLOAT_EQ(rb().mass(), 900.0f) << "the car's mass is its body's";
}

TEST(CarDeterminism, SameInputsGiveBitIdenticalPosesAfterAMinute) {
    drive::register_components();
    // Throttle, steering both ways, the handbrake, braking and reverse in turn.
    auto script = [](int step) {
        const int phase = (step / 150) % 6;
        const float wave = std::sin(static_cast<float>(step) * 0.037f);
        switch (phase) {
            case 0:
                return DriveInput{1, 0, wave, false};
            case 1:
                return DriveInput{0.6f, 0, 1, step % 40 < 15};
            case 2:
                return DriveInput{0, 0.7f, -wave, false};
            case 3:
                return DriveInput{0, 1, 0.3f, false};
            case 4:
                return DriveInput{0.8f, 0, -1, step % 25 < 10};
            default:
                return DriveInput{0.2f, 0.2f, wave * 0.5f, false};
        }
    };
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        b2Vec2 velocity;
    };
    auto drive = [&] {
        // A new harness per run, so nothing carries over from the first; the pose is copied out
        // before the harness goes.
        Harness h;
        h.set_delta(kStep);
        h.load_scene(car_scene());
        auto& car = h.component<CarController>("/Car");
        for (int step = 0; step < 60 * 50; ++step) {
            car.set_input(script(step));
            step_physics(h, 1);
        }
        const auto& t = h.object("/Car").transform();
        return Pose{t.position(), t.rotation(),
                    h.component<RigidBody>("/Car").box2d_body()->GetLinearVelocity()};
    };
    const Pose a = drive();
    const Pose b = drive();
    // Two cars that never moved would also match bit for bit.
    EXPECT_GT(glm::length(a.position), 20.0f) << "it went somewhere";
    // Compares bytes and not values, so even 0 against -0 counts as a difference.
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0);
    EXPECT_EQ(std::memcmp(&a.velocity, &b.velocity, sizeof a.velocity), 0);
}

TEST(CarContent, BadTunablesFailTheLoadWithFileAndField) {
    drive::register_components();
    struct Case {
        const char* fields;
        const char* field;
        const char* expected;
    };
    // The field to set, the field the error must point at and a part of the expected-value text.
    // The values sit at or beyond a limit: 0 is refused where the text says "above 0", while "0 or
    // more" fields need a negative one.
    const Case cases[] = {
        {R"("mass": 0)", "mass", "a mass in kilograms above 0"},
        {R"("mass": -1200)", "mass", "above 0"},
        {R"("max_speed": 0)", "max_speed", "a top speed in km/h above 0"},
        {R"("max_speed": -140)", "max_speed", "above 0"},
        {R"("max_reverse_speed": 0)", "max_reverse_speed", "a top speed in km/h above 0"},
        {R"("acceleration": 0)", "acceleration", "above 0"},
        {R"("brake_deceleration": -8)", "brake_deceleration", "above 0"},
        {R"("max_steer_angle": 0)", "max_steer_angle", "an angle in radians above 0"},
        {R"("max_steer_angle": 35)", "max_steer_angle", "below 1.5"},
        {R"("steer_speed": 0)", "steer_speed", "above 0"},
        {R"("wheel_base": 0)", "wheel_base", "above 0"},
        {R"("grip": -0.5)", "grip", "0 or more"},
        {R"("handbrake_grip": 1.5)", "handbrake_grip", "a share in 0..1"},
        {R"("rolling_resistance": -1)", "rolling_resistance", "0 or more"},
        {R"("air_drag": -0.4)", "air_drag", "0 or more"},
        {R"("ground_grip": 0)", "ground_grip", "a grip share above 0"},
        {R"("idle_engine_volume": 1.5)", "idle_engine_volume", "a volume in 0..1"},
        {R"("min_engine_volume": -0.1)", "min_engine_volume", "a volume in 0..1"},
        {R"("max_engine_pitch": -1)", "max_engine_pitch", "a pitch in 0..10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Harness h;
        try {
            // The second argument is the file name the error must report. A load that succeeds
            // falls through to ADD_FAILURE.
            h.load_scene(car_scene(c.fields), "bad-car.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "bad-car.json");
            // Object 0, component 3 is the CarController in car_scene(); reordering the components
            // there changes this path.
            EXPECT_EQ(e.location(), "/objects/0/components/3/fields/" + std::string(c.field));
            const std::string what = e.what();
            EXPECT_NE(what.find(": expected "), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

TEST(CarContent, WithoutABodyItWarnsOnceAndDoesNothing) {
    drive::register_components();
    Harness h;
    h.set_delta(kStep);
    h.load_scene(R"({"name": "s", "objects": [{"name": "Shell", "components": [
        {"type": "CarController"}]}]})");
    auto& car = h.component<CarController>("/Shell");
    car.set_input({1, 0, 0, false});
    // Several steps, so a warning repeated on each step would be counted below.
    step_physics(h, 5);
    EXPECT_EQ(car.speed_kmh(), 0.0f);
    EXPECT_TRUE(h.log().has(drive::log_items::car_without_body, "\"/Shell\""));
    std::size_t warnings = 0;
    for (const auto& e : h.log().entries())
        warnings += e.item == drive::log_items::car_without_body;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(Car, BadTuningSetAtRunTimeIsRefusedAndTheOldOneStays) {
    // Starts from the current tuning and spoils one field, so the refusal can only be about grip.
    drive::CarTuning bad = car().tuning();
    bad.grip = -1;
    try {
        car().set_tuning(bad);
        ADD_FAILURE() << "taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("grip"), std::string::npos) << e.what();
    }
    // The scene sets no grip, so the value in force is the default, and a refused tuning must
    // leave it untouched.
    EXPECT_EQ(car().grip(), drive::CarTuning{}.grip);

    drive::CarTuning heavier = car().tuning();
    heavier.mass = 1500;
    car().set_tuning(heavier);
    EXPECT_FLOAT_EQ(rb().mass(), 1500.0f);
}

TEST_F(Car, HeadlightsCastForwardSpotLightsWhileTheirBeamIsOnAndTheCarIsActive) {
    // Collects the lights anew on each call, so every check sees the present state; `low` and
    // `both` are copies that later switches don't alter.
    auto lights = [&] {
        std::vector<engine::SpotLight> out;
        for (const engine::LightSource* s : engine::listed_light_sources(h.world()))
            s->add_spot_lights(out);
        return out;
    };
    EXPECT_TRUE(lights().empty()) << "both beams off";
    car().set_low_beam(true);
    auto low = lights();
    ASSERT_EQ(low.size(), 2u) << "one per side";
    for (const engine::SpotLight& l : low) {
        // The car stands at the origin facing +z, so world positions are offsets from its centre,
        // and its front is at 4.2 / 2 = 2.1 m.
        EXPECT_NEAR(l.position.z, 2.1f, 0.3f) << "at the front of a 4.2 m car";
        // More than 0.9 of the length along z keeps the beam within about 26° of straight ahead.
        EXPECT_GT(l.direction.z, 0.9f * glm::length(l.direction)) << "forward, a little down";
        EXPECT_LT(l.direction.y, 0.0f);
    }
    EXPECT_LT(low[0].position.x * low[1].position.x, 0.0f) << "left and right";
    car().set_high_beam(true);
    const auto both = lights();
    ASSERT_EQ(both.size(), 4u);
    // Relies on the order of the list: the low pair comes first, so index 2 is the first high-beam
    // light.
    EXPECT_GT(both[2].range, low[0].range) << "the high beam reaches further";

    car().set_enabled(false);
    EXPECT_EQ(lights().size(), 4u) << "a parked car keeps its lights on";
    h.object("/Car").set_active(false);
    EXPECT_TRUE(lights().empty());
    h.object("/Car").set_active(true);
    h.world().destroy(h.object("/Car"));
    // The tick lets the destruction take effect before the list is read. This checks the list
    // itself, where the inactive car above only had to give no lights.
    h.tick();
    EXPECT_TRUE(engine::listed_light_sources(h.world()).empty());
}
