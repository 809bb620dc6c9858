// A traffic vehicle: drives its loop of waypoints in physics steps, stops every traffic vehicle
// at a red light (the go flag is class-wide) and is wrecked when the player's vehicle runs into
// it, coming back 10 s later.
#pragma once

#include <vector>

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/media/audio_source.h"
#include "engine/media/sound_clip.h"
#include "engine/object.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/template.h"

class moving_car : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> drons_moves_point;
    int start_point = 0;
    // While true every traffic vehicle drives; false when the process starts.
    static inline bool stop_moving = false;
    engine::Asset<engine::Template> explosion_particle;
    engine::Asset<engine::SoundClip> explosion_sound;

    template <class V>
    void describe(V& v) {
        // Not required: empty waypoint slots are allowed, the vehicle waits on the one before.
        v.field("drons_moves_point", drons_moves_point);
        v.field("start_point", start_point);
        v.field("explosion_particle", explosion_particle);
        v.required("explosion_particle");
        v.field("explosion_sound", explosion_sound);
        v.required("explosion_sound");
        v.method("blast", &moving_car::blast);
        v.method("come_back", &moving_car::come_back);
    }

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_collision_enter(engine::Collision& collision) override;
    void on_collision_exit(engine::Collision& collision) override;

    // The wreck: the explosion, its sound, and the vehicle hidden until come_back.
    void blast();
    void come_back();

    float speed_now() const { return speed; }
    int waypoint_index() const { return count; }

private:
    float speed = 0;
    int count = 0;
    engine::Ref<engine::Object> temp;
    engine::Ref<engine::AudioSource> adsource;

    static inline const engine::ProcessReset reset_{[] { stop_moving = false; }};
};
