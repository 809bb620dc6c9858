/*
 * Tracks a run of an effect with a flag and a start time instead of counting down each frame.
 * Queries compare the world's game clock with that start, so a run ends without anything being
 * called.
 */
#include "engine/media/particle_system.h"

#include "engine/log.h"
#include "engine/media/media_log_items.h"
#include "engine/world.h"

namespace engine {

namespace {
// Rounding margin of summed frame times, as the world uses for its waits.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

double ParticleSystem::now() const {
    const World* w = object().world();
    return w ? w->time().time() : 0.0;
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
    ++play_count_;
}

void ParticleSystem::stop() {
    playing_ = false;
}

double ParticleSystem::time() const {
    return playing_ ? now() - started_ : 0.0;
}

bool ParticleSystem::is_playing() const {
    // The flag stays set after a run ends by itself. With duration 5, a time of 4.99999995 already
    // counts as over, because the margin lifts it past 5.
    return playing_ && (looping || time() + kTimeEpsilon < duration);
}

void ParticleSystem::on_enable() {
    if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
    stop();
}

}  // namespace engine
