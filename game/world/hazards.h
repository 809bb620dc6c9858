// Roadside hazards and helpers: the police car's flashing lamps and siren, the pedestrian that
// falls when hit, timed self-removal and a contact logger for level testing.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class interactiveSound;

// Alternates its red and blue lamps every 0.4 s of game time while active; the siren on its
// own audio source sounds only while the game's sound flag is up, at the stored effects volume.
class police_siran : public engine::Component {
public:
    engine::Ref<engine::Object> red;
    engine::Ref<engine::Object> blue;

    template <class V>
    void describe(V& v) {
        v.field("red", red);
        v.required("red");
        v.field("blue", blue);
        v.required("blue");
    }

    void on_enable() override;
    void on_start() override;
    void on_physics_step() override { follow_sound_flag(); }
    // Physics steps stop while the game is paused (time scale 0), which is when the HUD drops
    // the sound flag to mute the sirens; the frame keeps the siren in step then.
    void on_frame() override { follow_sound_flag(); }

private:
    engine::Routine flash();
    void follow_sound_flag();

    bool is_change = false;
    engine::Ref<engine::AudioSource> siren;
    // The running flash, so switching the component off and on does not start a second one
    // (a routine outlives its component's disable).
    engine::RoutineId flashing_ = 0;
};

// A pedestrian: hit by the player's vehicle it falls and screams, disappears 2 s later and
// stands there again 5 s after that.
class walkingDie : public engine::Component {
public:
    bool is_famele = false;

    template <class V>
    void describe(V& v) {
        v.field("is_famele", is_famele);
        v.method("vanish", &walkingDie::vanish);
        v.method("come_back", &walkingDie::come_back);
    }

    void on_start() override;
    void on_collision_enter(engine::Collision& collision) override;
    void on_trigger_enter(engine::Collider& other) override;

    void vanish();
    void come_back();
    bool fallen() const { return fallen_; }

private:
    void hit(engine::Object& by);

    engine::Ref<interactiveSound> intrcsound;
    engine::Ref<engine::Animator> die_animator;
    // From the hit until it stands again: further hits of the same fall are the same hit.
    bool fallen_ = false;
};

// Hides (auto_disbale) or destroys its object `time` seconds after it first runs.
class destroy_auto : public engine::Component {
public:
    bool auto_disbale = false;
    float time = 0;

    template <class V>
    void describe(V& v) {
        v.field("auto_disbale", auto_disbale);
        v.field("time", time);
        v.method("hide_me", &destroy_auto::hide_me);
        v.method("destroy_me", &destroy_auto::destroy_me);
    }

    void on_start() override;
    void hide_me();
    void destroy_me();
};

// Logs every trigger and collision contact, naming the tag it looks for or the other object.
class collisionDetector : public engine::Component {
public:
    std::string name_tag;

    template <class V>
    void describe(V& v) {
        v.field("name_tag", name_tag);
    }

    void on_trigger_enter(engine::Collider& other) override;
    void on_collision_enter(engine::Collision& collision) override;

private:
    void report(const engine::Object& other, const char* with, const char* without);
};
