// A particle effect: its run state (played, stopped, over by itself after `duration` seconds
// unless it loops) and, when it has a pool (`max_particles` above 0), the particles themselves:
// emitted at its object in bursts and at a rate, flying under gravity, bouncing off the ground
// and shrinking away. Each particle is a piece of an InstancePool, so all of an effect's
// particles share a mesh and a material and are drawn together; the pool is made once and
// reused oldest first, so a running effect allocates nothing. Depends on the component core and
// the instance pool.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/media/instance_pool.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/random.h"

namespace engine {

class ParticleSystem : public Component {
public:
    bool play_on_awake = true;
    // Seconds one run lasts.
    float duration = 5.0f;
    bool looping = false;
    // Real time instead of game time, so the effect goes on while the game is paused.
    bool real_time = false;

    // ---- the particles; none are drawn with a pool of 0.
    int max_particles = 0;
    Shape shape = Shape::Box;
    // The shape's size for a particle of size 1 (a flake: thin in y).
    glm::vec3 shape_size{1.0f};
    // Emitted at each play, and per second while playing.
    int burst = 0;
    float rate = 0.0f;
    // Seconds a particle lives.
    float lifetime = 1.0f;
    // World velocity at emission (m/s), plus up to `spread` in a random direction.
    glm::vec3 velocity{0.0f};
    float spread = 0.0f;
    // Metres around the emission point on the ground plane that particles start within.
    float radius = 0.0f;
    // Downward, m/s².
    float gravity = 0.0f;
    // A particle's size (metres) at its start and at its end, in between linearly.
    float start_size = 0.2f;
    float end_size = 0.0f;
    // Most radians per second a particle tumbles.
    float spin = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("play_on_awake", play_on_awake);
        v.field("duration", duration);
        v.field("looping", looping);
        v.field("real_time", real_time);
        v.field("max_particles", max_particles);
        v.field("material", material_);
        v.field("shape", shape);
        v.field("shape_size", shape_size);
        v.field("burst", burst);
        v.field("rate", rate);
        v.field("lifetime", lifetime);
        v.field("velocity", velocity);
        v.field("spread", spread);
        v.field("radius", radius);
        v.field("gravity", gravity);
        v.field("start_size", start_size);
        v.field("end_size", end_size);
        v.field("spin", spin);
        v.check("max_particles", [this] { return count_problem(max_particles, kMaxPool); });
        v.check("burst", [this] { return count_problem(burst, kMaxPool); });
        v.check("rate", [this] { return non_negative_problem(rate); });
        v.check("lifetime", [this] { return positive_problem(lifetime); });
        v.check("spread", [this] { return non_negative_problem(spread); });
        v.check("radius", [this] { return non_negative_problem(radius); });
        v.check("start_size", [this] { return non_negative_problem(start_size); });
        v.check("end_size", [this] { return non_negative_problem(end_size); });
        v.method("Play", &ParticleSystem::play);
        v.method("Stop", &ParticleSystem::stop);
    }

    // Starts a run from the beginning, also while one is going; emits the burst.
    void play();
    // Ends the run; particles in flight live out their lives.
    void stop();
    bool is_playing() const;
    // Seconds into the current run.
    double time() const;
    int play_count() const { return play_count_; }

    // Emits `count` particles at the object, or at a world point, whether playing or not.
    void emit(int count);
    void emit_at(const glm::vec3& point, int count);
    // Particles in flight.
    int live_particles() const { return live_; }
    const Asset<Material>& material() const { return material_; }

    void on_start() override;
    void on_enable() override;
    void on_disable() override;
    void on_frame() override;
    void on_destroy() override;

    static constexpr int kMaxPool = 4096;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec3 spin_axis;
        float spin;
        float age;
        bool alive = false;
    };

    double now() const;
    void make_pool();
    static std::string count_problem(int value, int most);
    static std::string non_negative_problem(float value);
    static std::string positive_problem(float value);

    Asset<Material> material_;
    InstancePool pool_;
    std::vector<Particle> particles_;
    std::size_t next_ = 0;
    int live_ = 0;
    // Particles owed to the rate, carried from frame to frame.
    float owed_ = 0.0f;
    Random random_{0x5eed};

    bool playing_ = false;
    double started_ = 0;
    int play_count_ = 0;
};

}  // namespace engine
