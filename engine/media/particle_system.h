// A particle effect's run state: played, stopped, and over by itself after `duration` seconds of
// game time unless it loops. Drawing the particles is the renderer's business. Depends on the
// component core.
#pragma once

#include "engine/component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    bool play_on_awake = true;
    // Seconds of game time one run lasts.
    float duration = 5.0f;
    bool looping = false;

    template <class V>
    void describe(V& v) {
        v.field("play_on_awake", play_on_awake);
        v.field("duration", duration);
        v.field("looping", looping);
        v.method("Play", &ParticleSystem::play);
        v.method("Stop", &ParticleSystem::stop);
    }

    // Starts a run from the beginning, also while one is going.
    void play();
    void stop();
    bool is_playing() const;
    // Seconds of game time into the current run.
    double time() const;
    int play_count() const { return play_count_; }

    void on_enable() override;
    void on_disable() override;

private:
    double now() const;

    bool playing_ = false;
    double started_ = 0;
    int play_count_ = 0;
};

}  // namespace engine
