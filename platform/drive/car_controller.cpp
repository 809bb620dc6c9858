/*
 * Runs a car's Box2D body from stored driver input. Each physics step reads the body's velocity,
 * passes it with the steer angle, input and surface-adjusted tuning to step_car, then writes the
 * result back and refreshes the engine sound. Trigger callbacks keep the list of overlapped
 * surface areas, which decides the grip that the step and the steering limit use. Enabling and
 * disabling hand the body over between tyre control and plain damping, so input and areas last
 * only while the component is enabled.
 */
#include "platform/drive/car_controller.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "platform/drive/car_dynamics.h"
#include "platform/drive/car_log_items.h"
#include "platform/drive/surface_area.h"

namespace drive {

namespace {

// Divides km/h into m/s and multiplies back: 90 km/h is 25 m/s.
constexpr float kKmh = 3.6f;
// Damping (1/s) of a disabled car's body, so it still rolls to a stop.
constexpr float kCoastDrag = 0.8f;
constexpr float kCoastAngularDrag = 3.0f;

// NaN needs its own test because std::clamp would let it through, and it would then spread into
// the body's velocity.
float clamped(float v, float lo, float hi) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, lo, hi);
}

}  // namespace

void CarController::set_input(const DriveInput& input) {
    if (!is_active_and_enabled()) return;
    input_.throttle = clamped(input.throttle, 0.0f, 1.0f);
    input_.brake = clamped(input.brake, 0.0f, 1.0f);
    input_.steer = clamped(input.steer, -1.0f, 1.0f);
    input_.handbrake = input.handbrake;
}

engine::RigidBody* CarController::body() const {
    return object().get_component<engine::RigidBody>();
}

float CarController::forward_speed() const {
    const engine::RigidBody* rb = body();
    if (!rb) return 0.0f;
    // In Box2D's frame the car's forward is local +y. Without a Box2D body the speed comes from
    // the 3D velocity along local +z, leaving out the vertical part.
    if (const b2Body* b = rb->box2d_body())
        return b2Dot(b->GetLinearVelocity(), b->GetWorldVector(b2Vec2(0.0f, 1.0f)));
    const glm::vec3 v = rb->velocity();
    const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
    return v.x * forward.x + v.z * forward.z;
}

float CarController::speed_kmh() const {
    return forward_speed() * kKmh;
}

float CarController::max_steer_angle_at(float speed_kmh) const {
    return steer_limit(on_surface(tuning_, surface()), speed_kmh / kKmh);
}

void CarController::set_ground(const Surface& ground) {
    if (const std::string problem = Surface::grip_problem(ground.grip); !problem.empty())
        throw std::invalid_argument("car ground: expected " + problem);
    ground_ = ground;
}

// Searches from the newest entry back, skipping areas that are gone or disabled, so an older
// overlap takes over while a newer one is switched off. The reference points into an area or into
// ground_, so use it at once rather than keep it.
const Surface& CarController::surface() const {
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it)
        if (const SurfaceArea* area = it->get(); area && area->is_active_and_enabled())
            return area->surface;
    return ground_;
}

void CarController::on_trigger_enter(engine::Collider& other) {
    SurfaceArea* area = other.object().get_component<SurfaceArea>();
    if (!area) return;
    // Dropping the old entry before appending keeps each area in the list once and moves it to the
    // end: entering A again with A, B listed gives B, A. Dead references go in the same pass.
    std::erase_if(areas_,
                  [area](const engine::Ref<SurfaceArea>& a) { return !a || a.get() == area; });
    areas_.emplace_back(area);
}

// Recovers areas with no enter event to rely on, such as those the car still stood in when
// on_disable cleared the list. An area already listed keeps its place, otherwise each stay would
// reshuffle the order surface() depends on.
void CarController::on_trigger_stay(engine::Collider& other) {
    SurfaceArea* area = other.object().get_component<SurfaceArea>();
    if (!area) return;
    for (const auto& a : areas_)
        if (a.get() == area) return;
    areas_.emplace_back(area);
}

void CarController::on_trigger_exit(engine::Collider& other) {
    SurfaceArea* area = other.object().get_component<SurfaceArea>();
    if (!area) return;
    std::erase_if(areas_,
                  [area](const engine::Ref<SurfaceArea>& a) { return !a || a.get() == area; });
}

void CarController::set_tuning(const CarTuning& tuning) {
    const std::string problem = tuning.problem();
    if (!problem.empty()) throw std::invalid_argument("car tuning: " + problem);
    tuning_ = tuning;
    // While disabled only the tuning is stored; on_enable gives the body its mass later.
    if (is_active_and_enabled())
        if (engine::RigidBody* rb = body()) rb->set_mass(tuning_.mass);
}

void CarController::set_idle_engine_volume(float volume) {
    sound_.idle_volume = EngineSound::clamp_volume(volume);
    update_engine_sound();
}
void CarController::set_min_engine_volume(float volume) {
    sound_.min_volume = EngineSound::clamp_volume(volume);
    update_engine_sound();
}
void CarController::set_max_engine_volume(float volume) {
    sound_.max_volume = EngineSound::clamp_volume(volume);
    update_engine_sound();
}
void CarController::set_min_engine_pitch(float pitch) {
    sound_.min_pitch = EngineSound::clamp_pitch(pitch);
    update_engine_sound();
}
void CarController::set_max_engine_pitch(float pitch) {
    sound_.max_pitch = EngineSound::clamp_pitch(pitch);
    update_engine_sound();
}
void CarController::set_engine_sound(const EngineSound& sound) {
    sound_.idle_volume = EngineSound::clamp_volume(sound.idle_volume);
    sound_.min_volume = EngineSound::clamp_volume(sound.min_volume);
    sound_.max_volume = EngineSound::clamp_volume(sound.max_volume);
    sound_.min_pitch = EngineSound::clamp_pitch(sound.min_pitch);
    sound_.max_pitch = EngineSound::clamp_pitch(sound.max_pitch);
    update_engine_sound();
}

// The speed share is taken against the top speed of the current direction: reversing at 15 km/h
// with a 30 km/h reverse limit gives 0.5. The volume scale multiplies what the source holds after
// apply, so it has to come last.
void CarController::update_engine_sound() {
    engine::AudioSource* source = engine_sound.get();
    if (!source) return;
    const float u = forward_speed();
    const float top = (u < 0.0f ? tuning_.max_reverse_speed_kmh : tuning_.max_speed_kmh) / kKmh;
    sound_.apply(*source, std::abs(u) < kStoppedSpeed, std::abs(u) / top);
    source->set_volume(source->volume() * volume_scale_);
}

void CarController::set_engine_volume_scale(float scale) {
    // Kept apart from sound_, so replacing the sound settings leaves the player's volume alone.
    volume_scale_ = EngineSound::clamp_volume(scale);
    update_engine_sound();
}

void CarController::on_create() {
    // Room for the areas a car may overlap at once, so entering one never allocates mid-level.
    areas_.reserve(4);
    beams_.attach(world());
}

void CarController::on_destroy() {
    beams_.detach();
}

void CarController::on_enable() {
    reported_no_body_ = false;
    engine::RigidBody* rb = body();
    if (!rb) return;
    rb->set_mass(tuning_.mass);
    // Damping is put back only if on_disable raised it; left in place, it would slow the car on
    // top of the tyre model's own resistances.
    if (coasting_) {
        if (b2Body* b = rb->box2d_body()) {
            b->SetLinearDamping(rb->drag());
            b->SetAngularDamping(rb->angular_drag());
        }
        coasting_ = false;
    }
}

void CarController::on_disable() {
    // Cleared before the body check, so old input and areas are dropped even when the car has no
    // body.
    input_ = {};
    areas_.clear();
    engine::RigidBody* rb = body();
    if (!rb) return;
    if (b2Body* b = rb->box2d_body()) {
        // The tyres are this component's; without them the body would slide on like on ice.
        b->SetLinearDamping(std::max(rb->drag(), kCoastDrag));
        b->SetAngularDamping(std::max(rb->angular_drag(), kCoastAngularDrag));
        coasting_ = true;
    }
}

void CarController::on_physics_step() {
    engine::RigidBody* rb = body();
    b2Body* b = rb ? rb->box2d_body() : nullptr;
    // A kinematic body is not driven, but its sound still follows its speed. The missing-body
    // warning is written once per enable, not every step.
    if (!b || rb->is_kinematic()) {
        if (!rb && !reported_no_body_) {
            engine::log().write(log_items::car_without_body,
                                "CarController on \"" + object().path() +
                                    "\" has no RigidBody on its object: it cannot drive");
            reported_no_body_ = true;
        }
        update_engine_sound();
        return;
    }
    const float mass = b->GetMass();
    // Box2D gives inertia about the body's origin, while step_car needs it about the centre of
    // mass, hence the mass × distance² taken off: 1200 kg with its centre 0.5 m away loses 300
    // kg·m². The fallback slab with a 2.5 m wheel base gets 1250.
    float inertia = b->GetInertia() - mass * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    // A body without shapes has no spread of its own: take a slab the length of the car.
    if (!(inertia > 0.0f)) inertia = mass * tuning_.wheel_base * tuning_.wheel_base / 6.0f;
    const CarFrame frame{b->GetWorldVector(b2Vec2(0.0f, 1.0f)),
                         b->GetWorldVector(b2Vec2(1.0f, 0.0f)), mass, inertia};
    CarMotion motion{b->GetLinearVelocity(), b->GetAngularVelocity(), steer_angle_};
    step_car(motion, frame, on_surface(tuning_, surface()), input_,
             static_cast<float>(world().time().fixed_delta()));
    // The wheel angle carries over to the next step, which is what lets the wheels turn gradually.
    steer_angle_ = motion.steer_angle;
    b->SetLinearVelocity(motion.velocity);
    b->SetAngularVelocity(motion.angular_velocity);
    update_engine_sound();
}

}  // namespace drive
