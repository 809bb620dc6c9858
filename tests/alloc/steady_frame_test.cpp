// A steady frame of play allocates nothing: every global operator new of this program is
// counted, and a level with moving bodies, trigger volumes, solid contacts, UI and a running
// routine is played past its warm-up and then watched for a second of frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "allocation_count.h"
#include "engine/audio/audio_device.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/light_source.h"
#include "engine/media/renderer.h"
#include "engine/media/sky_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/routine.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "shuttle.h"

namespace {

using alloc_test::AllocationCount;

void* allocate(std::size_t size, std::size_t alignment = 0) {
    if (alloc_test::counting.load(std::memory_order_relaxed)) alloc_test::count_allocation();
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

// Out of line, so the compiler does not pair a free() with the operator new it cannot see through.
[[gnu::noinline]] void release(void* p) noexcept {
    std::free(p);
}

// Swings its object to and fro under its parent each physics step, so a body's child shape is
// rebuilt as it moves.
class Swing : public engine::Component {
public:
    template <class V>
    void describe(V&) {}
    void on_physics_step() override {
        ++steps_;
        transform().set_local_position({0.1f * float(steps_ % 7), 0, 1});
    }

private:
    int steps_ = 0;
};

// Switches the collider of its object off and on again every `period` physics steps, as a gate
// that opens and closes while cars pass.
class Blink : public engine::Component {
public:
    int period = 9;
    template <class V>
    void describe(V& v) {
        v.field("period", period);
    }
    void on_physics_step() override {
        if (++steps_ % period != 0) return;
        auto* c = object().get_component<engine::Collider>();
        c->set_enabled(!c->enabled());
    }

private:
    int steps_ = 0;
};

// Counts the contact calls it hears, so every kind of event is delivered to a handler.
class Tally : public engine::Component {
public:
    int heard = 0;
    template <class V>
    void describe(V&) {}
    void on_trigger_enter(engine::Collider&) override { ++heard; }
    void on_trigger_stay(engine::Collider&) override { ++heard; }
    void on_trigger_exit(engine::Collider&) override { ++heard; }
    void on_collision_enter(engine::Collision&) override { ++heard; }
    void on_collision_exit(engine::Collision&) override { ++heard; }
};

// A routine that wakes every tenth of a second for as long as the level runs.
class Ticker : public engine::Component {
public:
    int wakes = 0;
    template <class V>
    void describe(V&) {}
    void on_start() override { start_routine(run()); }

private:
    engine::Routine run() {
        for (;;) {
            co_await engine::wait_seconds(0.1);
            ++wakes;
        }
    }
};

// Two kinematic cars shuttle through trigger volumes, one with a swinging trigger under it, the
// other through a gate that opens and closes; a dynamic crate is pushed against a
// wall and back by another shuttle; a HUD has a button, a text and an image.
const char* kLevel = R"({"name": "Level", "objects": [
  {"name": "GateA", "transform": {"position": [0, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 1, 2]}},
    {"type": "Tally"}]},
  {"name": "GateB", "transform": {"position": [0, 0, 5]}, "components": [
    {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 1}},
    {"type": "Tally"}]},
  {"name": "CarA", "transform": {"position": [-3, 0, 0]}, "components": [
    {"type": "RigidBody", "fields": {"is_kinematic": true}},
    {"type": "CircleCollider", "fields": {"radius": 0.5}},
    {"type": "Shuttle", "fields": {"speed": 6, "leg": 50}},
    {"type": "Tally"}], "children": [
    {"name": "Nose", "components": [
      {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 0.3}},
      {"type": "Swing"}]}]},
  {"name": "Gate", "transform": {"position": [1, 0, 5]}, "components": [
    {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [1, 1, 3]}},
    {"type": "Blink", "fields": {"period": 9}},
    {"type": "Tally"}]},
  {"name": "CarB", "transform": {"position": [3, 0, 5]}, "components": [
    {"type": "RigidBody", "fields": {"is_kinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [1, 1, 2]}},
    {"type": "Shuttle", "fields": {"speed": -5, "leg": 60}},
    {"type": "Tally"}]},
  {"name": "Wall", "transform": {"position": [4, 0, 10]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 1, 4]}},
    {"type": "Tally"}]},
  {"name": "Pusher", "transform": {"position": [0, 0, 10]}, "components": [
    {"type": "RigidBody", "fields": {"is_kinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
    {"type": "Shuttle", "fields": {"speed": 3, "leg": 40}}]},
  {"name": "Crate", "transform": {"position": [2, 0, 10]}, "components": [
    {"type": "RigidBody", "fields": {"mass": 5, "drag": 4}},
    {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
    {"type": "Tally"}]},
  {"name": "Hud", "components": [{"type": "Ticker"}], "children": [
    {"name": "Pause", "components": [
      {"type": "Rect", "fields": {"size": [120, 60]}},
      {"type": "Button"},
      {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]},
    {"name": "Score", "components": [
      {"type": "Rect", "fields": {"size": [300, 60]}},
      {"type": "Text", "fields": {"text": "Score 0"}}]}]}
]})";

class SteadyFrame : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_component<alloc_test::Shuttle>("Shuttle");
        engine::register_component<Tally>("Tally");
        engine::register_component<Ticker>("Ticker");
        engine::register_component<Swing>("Swing");
        engine::register_component<Blink>("Blink");
        h.load_scene(kLevel);
        // Long enough for every pair to have entered and left, and each list to reach its size.
        h.tick_seconds(6.0);
    }
    engine::testing::Harness h;
};

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}

TEST_F(SteadyFrame, PlayAllocatesNothing) {
    const auto& gate = h.component<Tally>("/GateA");
    const auto& crate = h.component<Tally>("/Crate");
    const auto& ticker = h.component<Ticker>("/Hud");
    const int gate_before = gate.heard;
    const int crate_before = crate.heard;
    const int wakes_before = ticker.wakes;
    long count = 0;
    {
        AllocationCount allocations_made;
        h.tick(60);
        count = allocations_made.value();
    }
    // The frames did the work they are meant to.
    EXPECT_GT(gate.heard, gate_before);
    EXPECT_GT(crate.heard, crate_before);
    EXPECT_GT(ticker.wakes, wakes_before);
    EXPECT_EQ(count, 0) << "allocations in 60 steady frames";
}

TEST_F(SteadyFrame, DrawingAllocatesNothing) {
    std::string why;
    auto context = engine::render::OffscreenContext::create({320, 180}, why);
    if (!context) GTEST_SKIP() << why;
    struct Lamp : engine::LightSource {
        void add_spot_lights(std::vector<engine::SpotLight>& out) const override {
            out.push_back({});
        }
    } lamp;
    lamp.attach(h.world());
    engine::Object& camera = h.world().create_object("Camera");
    camera.transform().set_position({0, 20, -10});
    camera.transform().set_rotation(glm::quat(glm::radians(glm::vec3(50, 0, 0))));
    camera.add_component<engine::Camera>().main = true;
    // The moving cars are drawn too, and a few shapes of each kind stand about.
    for (const char* car : {"/CarA", "/CarB", "/Crate"})
        h.object(car).add_component<engine::Renderer>();
    for (int i = 0; i < 70; ++i) {
        auto& r = h.world().create_object("Prop").add_component<engine::Renderer>();
        r.shape = static_cast<engine::Shape>(i % 7);
        r.transform().set_position({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)});
    }
    // A sky and a picture, both by names too long to be kept without the heap.
    auto sky = std::make_shared<engine::Material>("sky");
    sky->set_float("_Rotation", 30);
    engine::set_sky_material(h.world(), {"materials/a-sky-with-a-long-name.json", sky});
    auto painted = std::make_shared<engine::Material>("painted");
    painted->set_picture("a-picture-that-is-not-there-at-all");
    h.object("/CarA").get_component<engine::Renderer>()->set_material(
        {"materials/painted", painted});
    engine::render::FrameRenderer renderer;
    for (int i = 0; i < 10; ++i) {
        h.tick();
        renderer.draw(h.world(), context->size());
    }
    long count = 0;
    {
        AllocationCount allocations_made;
        for (int i = 0; i < 60; ++i) {
            h.tick();
            renderer.draw(h.world(), context->size());
        }
        count = allocations_made.value();
    }
    EXPECT_EQ(renderer.stats().objects, 73);
    EXPECT_EQ(count, 0) << "allocations in 60 steady frames, drawn";
}

// The sound of a frame allocates nothing either: a looping engine whose pitch changes every
// frame, and a one-shot now and then, handed to a running output each frame.
TEST_F(SteadyFrame, SoundOutputAllocatesNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto device = engine::audio::open_audio(false);
    ASSERT_TRUE(device->is_open());
    auto& source = h.object("/CarA").add_component<engine::AudioSource>();
    source.loop = true;
    source.clip = {"hum", std::make_shared<engine::SoundClip>(
                              "hum", 1, 8000, std::vector<std::int16_t>(8000, 1000))};
    source.play();
    const engine::Asset<engine::SoundClip> click{
        "click", std::make_shared<engine::SoundClip>("click", 1, 8000,
                                                     std::vector<std::int16_t>(400, 2000))};
    auto frame = [&](int i) {
        source.set_pitch(0.75f + 0.01f * static_cast<float>(i % 50));
        if (i % 20 == 0) source.play_one_shot(click);
        h.tick();
        device->update(h.world());
    };
    for (int i = 0; i < 60; ++i) frame(i);
    long count = 0;
    {
        AllocationCount allocations_made;
        for (int i = 0; i < 60; ++i) frame(i);
        count = allocations_made.value();
    }
    EXPECT_EQ(count, 0) << "allocations in 60 frames of sound";
}

// ---- the world actors: traffic, the light, police lamps and siren, and the cameras.

#include "engine/asset_store.h"
#include "engine/template.h"
#include "frontend/register_frontend.h"
#include "game/world/moving_car.h"

namespace {

// The traffic level under a chase camera following the player's car, beside the orbit camera,
// the touch turner and the turning sky.
const char* kStreet = R"({"name": "Street", "objects": [
  {"name": "Car", "tag": "Player", "transform": {"position": [80, 0, -40]}, "components": [
      {"type": "RigidBody"}, {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}, {"type": "CarController"}]},
  {"name": "View", "components": [{"type": "Camera", "fields": {"main": true}}, {"type": "ChaseCamera"}]},
  {"name": "Centre"},
  {"name": "Orbit", "transform": {"position": [4, 0, 0]}, "components": [{"type": "CameraRotating", "fields": {"center": "/Centre"}}]},
  {"name": "Turner", "transform": {"position": [0, 0, -5]}, "components": [{"type": "Rotate_CharacterByTouch", "fields": {"center": "/Centre"}}]},
  {"name": "Look", "components": [{"type": "CamMovement"}]},
  {"name": "Sky", "components": [{"type": "SkySettings", "fields": {"material": "materials/sky.json"}},
      {"type": "SkpeBoxRender", "fields": {"skyboxspeed": 2}}]}
]})";

}  // namespace

TEST(WorldActorsSteadyFrame, TrafficSignalsAndCamerasAllocateNothing) {
    engine::testing::Harness h;
    register_frontend_components();
    engine::assets().set_root(QD_SOURCE_DIR "/tests/game/data");
    h.load_scene(kStreet);
    h.world().instantiate(*engine::assets().get<engine::Template>("templates/traffic_level.json"));
    // A full light cycle, so every vehicle has met the zone and each list has reached its size.
    h.tick_seconds(15.0);
    const glm::vec3 before = h.object("/TrafficLevel/Traffic2").transform().position();
    long count = 0;
    {
        AllocationCount allocations_made;
        h.tick(60);
        count = allocations_made.value();
    }
    EXPECT_TRUE(moving_car::stop_moving);
    EXPECT_NE(h.object("/TrafficLevel/Traffic2").transform().position(), before);
    EXPECT_EQ(count, 0) << "allocations in 60 steady frames";
}

// The racing mode's steady frame: the opponent released and driving its lap.
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "game/racing/RacingMode.h"
#include "game/state/first_run_seeding.h"
#include "platform/drive/ai_driver.h"

TEST(RacingSteadyFrame, ARaceWithTheOpponentDrivingAllocatesNothing) {
    engine::testing::Harness h;
    register_frontend_components();
    engine::assets().set_root(QD_SOURCE_DIR "/tests/game/data");
    seed_missing_keys();
    engine::settings().set_int("mode", 2);
    engine::settings().set_int("race_level", 1);
    h.world().scenes().set_build_list(
        engine::BuildList::load(QD_SOURCE_DIR "/tests/game/data/racing_build.json"));
    h.set_delta(engine::Time::kFixedDelta);
    h.world().scenes().load_scene_now(3);
    // Past the release at 11 s, and a few seconds of driving for the plan and the zones.
    h.tick_seconds(14.0);
    const engine::Object& opponent = *RacingMode::instance->AIClone;
    ASSERT_TRUE(opponent.get_component<drive::AiDriver>()->enabled());
    const glm::vec3 before = opponent.transform().position();
    long count = 0;
    {
        AllocationCount allocations_made;
        h.tick(60);
        count = allocations_made.value();
    }
    EXPECT_GT(glm::length(opponent.transform().position() - before), 5.0f);
    EXPECT_EQ(count, 0) << "allocations in 60 steady frames";
}

// The effects' steady frame: a car swinging round with its handbrake on lays skid marks and throws
// dust that fade as fast as they come, and bumps the walls of its pen now and then (sparks, a
// sound, a shaking camera), while a looping burst of confetti goes on; drawn as well.
#include "engine/media/particle_system.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/skid_marks.h"
#include "platform/drive/vehicle_effects.h"

namespace {

const char* kYard = R"({"name": "Yard", "objects": [
  {"name": "Car", "tag": "Player", "components": [
    {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
    {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
    {"type": "CarController", "fields": {"max_speed": 80, "acceleration": 8}},
    {"type": "VehicleEffects", "fields": {"skid_marks": "/Car/SkidMarks:SkidMarks",
        "dust": "/Car/Dust:ParticleSystem", "sparks": "/Car/Sparks:ParticleSystem",
        "bump_sound": "/Car/Bump:AudioSource", "bump_speed": 0.5}}], "children": [
    {"name": "Dust", "components": [{"type": "ParticleSystem", "fields": {"looping": true,
        "max_particles": 48, "material": "materials/fx_dust.json", "spread": 1, "lifetime": 0.5}}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
        "play_on_awake": false, "max_particles": 32, "material": "materials/fx_spark.json",
        "spread": 4, "gravity": 9.8, "lifetime": 0.4}}]},
    {"name": "SkidMarks", "components": [{"type": "SkidMarks", "fields": {"max_marks": 60,
        "fade_seconds": 1, "materials": ["materials/fx_skid_0.json", "materials/fx_skid_1.json"]}}]},
    {"name": "Bump", "components": [{"type": "AudioSource", "fields": {
        "clip": "sounds/bump.wav", "play_on_awake": false}}]}]},
  {"name": "North", "transform": {"position": [0, 0, 10]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [20, 2, 1]}}]},
  {"name": "South", "transform": {"position": [0, 0, -10]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [20, 2, 1]}}]},
  {"name": "East", "transform": {"position": [10, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 2, 20]}}]},
  {"name": "West", "transform": {"position": [-10, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 2, 20]}}]},
  {"name": "Confetti", "components": [{"type": "ParticleSystem", "fields": {"looping": true,
      "real_time": true, "max_particles": 64, "material": "materials/confetti_gold.json",
      "burst": 64, "rate": 40, "velocity": [0, 6, 0], "spread": 3, "gravity": 5.5, "lifetime": 1.5,
      "spin": 9}}]},
  {"name": "View", "transform": {"position": [0, 20, -15]}, "components": [
    {"type": "Camera", "fields": {"main": true}}, {"type": "ChaseCamera", "fields": {"target": "/Car"}}]}
]})";

}  // namespace

TEST(EffectsSteadyFrame, SlidingDustBumpsAndConfettiAllocateNothing) {
    engine::testing::Harness h;
    drive::register_components();
    engine::assets().set_root(QD_SOURCE_DIR "/assets");
    h.load_scene(kYard);
    auto& car = h.component<drive::CarController>("/Car");
    auto& body = h.component<engine::RigidBody>("/Car");
    const auto& effects = h.component<drive::VehicleEffects>("/Car");
    const auto& marks = h.component<drive::SkidMarks>("/Car/SkidMarks");
    std::string why;
    auto context = engine::render::OffscreenContext::create({320, 180}, why);
    engine::render::FrameRenderer renderer;
    // From the pen's middle at full throttle, a handbrake turn one way or the other, then on into
    // a wall; and again.
    int frame = 0;
    auto step = [&] {
        const int phase = frame % 150;
        if (phase == 0) {
            h.object("/Car").transform().set_pose({0, 0, -6}, glm::quat(1, 0, 0, 0));
            body.set_velocity({0, 0, 0});
            body.set_angular_velocity(0);
        }
        const bool slide = phase >= 50 && phase < 80;
        car.set_input({.throttle = 1, .steer = slide ? ((frame / 150) % 2 ? 1.0f : -1.0f) : 0.0f,
                       .handbrake = slide});
        h.tick();
        if (context) renderer.draw(h.world(), context->size());
        ++frame;
    };
    // Long enough for every batch the effects make to have been drawn at once.
    for (int i = 0; i < 1500; ++i) step();
    const int bumps_before = effects.bumps();
    int most_marks = 0;
    long count = 0;
    {
        AllocationCount allocations_made;
        for (int i = 0; i < 240; ++i) {
            step();
            most_marks = std::max(most_marks, marks.live_marks());
        }
        count = allocations_made.value();
    }
    EXPECT_GT(most_marks, 0) << "the car slid";
    EXPECT_GT(h.component<engine::ParticleSystem>("/Confetti").live_particles(), 0);
    EXPECT_GT(effects.bumps(), bumps_before) << "the car hit a wall";
    EXPECT_EQ(count, 0) << "allocations in 240 frames of effects";
}
