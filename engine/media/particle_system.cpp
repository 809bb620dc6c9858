/*
 * Keeps the particles in a ring: emission writes each new one at a moving cursor, and the frame
 * step ages, moves and bounces the live ones and places their instances. A particle and its
 * instance share an index, so both pools are made at the same size. Whether a run is playing
 * decides if the rate emits; particles already in flight carry on until their lifetime is up or
 * the component is disabled.
 */
#include "engine/media/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/log.h"
#include "engine/media/media_log_items.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {
// Rounding margin of summed frame times, as the world uses for its waits.
constexpr double kTimeEpsilon = 1e-7;
// Where a particle meets the ground, a hair above it; what it keeps of its speed there.
constexpr float kGround = 0.03f;
constexpr float kBounce = 0.3f;
constexpr float kGroundFriction = 0.6f;
}  // namespace

std::string ParticleSystem::count_problem(int value, int most) {
    return value >= 0 && value <= most ? "" : "a whole number from 0 to " + std::to_string(most);
}
std::string ParticleSystem::non_negative_problem(float value) {
    return std::isfinite(value) && value >= 0.0f ? "" : "a number of 0 or more";
}
std::string ParticleSystem::positive_problem(float value) {
    return std::isfinite(value) && value > 0.0f ? "" : "a number above 0";
}

double ParticleSystem::now() const {
    const World* w = object().world();
    if (!w) return 0.0;
    return real_time ? w->time().real_time() : w->time().time();
}

// Does nothing once the pool is ready, so on_start, emission and on_frame may all call it,
// whichever comes first.
void ParticleSystem::make_pool() {
    if (max_particles <= 0 || pool_.ready()) return;
    particles_.assign(static_cast<std::size_t>(max_particles), Particle{});
    next_ = 0;
    live_ = 0;
    pool_.make(world(), object().name() + " particles", particles_.size(), shape, material_);
}

void ParticleSystem::play() {
    if (!is_active_and_enabled()) {
        log().write(log_items::particles_inactive,
                    "ParticleSystem on \"" + object().path() +
                        "\": cannot play while disabled or on an inactive object");
        return;
    }
    playing_ = true;
    started_ = now();
    // Drops the fraction left from an earlier run, so each run emits on the same schedule.
    owed_ = 0.0f;
    ++play_count_;
    emit(burst);
}

void ParticleSystem::stop() {
    playing_ = false;
}

double ParticleSystem::time() const {
    return playing_ ? now() - started_ : 0.0;
}

bool ParticleSystem::is_playing() const {
    // A run that is over keeps its flag, so time() counts on past the duration. The margin ends a
    // run whose summed frames fall a hair short, such as 4.99999995 of 5.
    return playing_ && (looping || time() + kTimeEpsilon < duration);
}

void ParticleSystem::emit(int count) {
    emit_at(transform().position(), count);
}

void ParticleSystem::emit_at(const glm::vec3& point, int count) {
    if (count <= 0) return;
    make_pool();
    if (!pool_.ready()) return;
    for (int n = 0; n < count; ++n) {
        Particle& p = particles_[next_];
        // In a full ring the slot still holds a live particle, which is already counted.
        if (!p.alive) ++live_;
        const float angle = random_.range(0.0f, 6.2831853f);
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float r = radius * std::sqrt(random_.value());
        p.position = point + glm::vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
        glm::vec3 jitter(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f),
                         random_.range(-1.0f, 1.0f));
        // Pulls the cube's corners onto the unit sphere, so the added speed stays within `spread`.
        if (glm::length(jitter) > 1.0f) jitter = glm::normalize(jitter);
        p.velocity = velocity + jitter * spread;
        // The 0.1 keeps y off zero, so the axis has a length to normalise.
        glm::vec3 axis(random_.range(-1.0f, 1.0f), random_.value() + 0.1f,
                       random_.range(-1.0f, 1.0f));
        p.spin_axis = glm::normalize(axis);
        p.spin = random_.range(-spin, spin);
        p.age = 0.0f;
        p.alive = true;
        next_ = (next_ + 1) % particles_.size();
    }
}

void ParticleSystem::on_start() {
    make_pool();
}

void ParticleSystem::on_enable() {
    if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
    stop();
    for (Particle& p : particles_) p.alive = false;
    live_ = 0;
    pool_.hide_all();
}

void ParticleSystem::on_destroy() {
    pool_.destroy();
}

void ParticleSystem::on_frame() {
    if (!pool_.ready()) {
        if (max_particles > 0 && rate > 0.0f && is_playing()) make_pool();
        if (!pool_.ready()) return;
    }
    const Time& t = world().time();
    const auto dt = static_cast<float>(real_time ? t.unscaled_delta() : t.delta());
    if (rate > 0.0f && is_playing()) {
        // The fraction carries over: at rate 30 and 60 frames a second, one frame owes 0.5 and
        // emits nothing, the next reaches 1.0 and emits one.
        owed_ += rate * dt;
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        emit(due);
    }
    if (live_ == 0) return;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.alive = false;
            --live_;
            pool_.hide(i);
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        if (p.position.y < kGround) {
            p.position.y = kGround;
            // Leaves the ground upwards whatever the sign was: a fall at 4 m/s rises at 1.2.
            p.velocity.y = std::abs(p.velocity.y) * kBounce;
            p.velocity.x *= kGroundFriction;
            p.velocity.z *= kGroundFriction;
        }
        const float share = p.age / lifetime;
        const float size = start_size + (end_size - start_size) * share;
        pool_.place(i, p.position, glm::angleAxis(p.spin * p.age, p.spin_axis), shape_size * size);
    }
}

}  // namespace engine
