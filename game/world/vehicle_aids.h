// Small aids around the vehicle and its sounds: the ground sensor, the camera holder of the
// speed effect, the volume follower, the menu click, the vehicle lock panel, the gate trigger
// and the colour trigger.
#pragma once

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/material.h"
#include "engine/media/sound_clip.h"
#include "engine/object.h"
#include "engine/process_state.h"
#include "engine/ref.h"

// Shows a particle effect while its volume touches the ground (objects on layer 3).
class CheckGround : public engine::Component {
public:
    bool isGrounded = false;
    engine::Ref<engine::Object> particle;

    template <class V>
    void describe(V& v) {
        v.field("isGrounded", isGrounded);
        v.field("particle", particle);
    }

    void on_trigger_enter(engine::Collider& other) override { touching(other); }
    void on_trigger_stay(engine::Collider& other) override { touching(other); }
    void on_trigger_exit(engine::Collider& other) override;

private:
    void touching(engine::Collider& other);
};

class NitroEffect : public engine::Component {
public:
    static inline engine::Ref<NitroEffect> instance;
    engine::Ref<engine::Camera> myCam;
    engine::Ref<engine::Object> target;
    float fovSpeed = 0;

    template <class V>
    void describe(V& v) {
        v.field("myCam", myCam);
        v.field("target", target);
        v.field("fovSpeed", fovSpeed);
    }

    void on_enable() override { instance = this; }
    void on_start() override { myCam = object().get_component<engine::Camera>(); }

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

// Applies the stored "Music" or "Sound" volume to its audio source every frame.
class AudioPause : public engine::Component {
public:
    bool is_music = false;
    bool is_sound = false;

    template <class V>
    void describe(V& v) {
        v.field("is_music", is_music);
        v.field("is_sound", is_sound);
    }

    // Also on enabling: a source that starts playing as its object shows (a panel's sting) is
    // heard at the stored volume from its first frame, before this first runs.
    void on_enable() override;
    void on_start() override;
    void on_frame() override { apply(); }

private:
    void apply();
    engine::Ref<engine::AudioSource> audio_source;
};

// The menu click, placed on the main camera; it receives the message "Click".
class playfx : public engine::Component {
public:
    engine::Asset<engine::SoundClip> click_sound;
    static inline engine::Ref<playfx> instance;

    template <class V>
    void describe(V& v) {
        v.field("click_sound", click_sound);
        v.method("Click", &playfx::Click);
    }

    void on_enable() override { instance = this; }
    void on_start() override { audio_source = object().get_component<engine::AudioSource>(); }
    void Click();

private:
    engine::Ref<engine::AudioSource> audio_source;
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

// The lock panel of one vehicle on the vehicle screen.
class gun : public engine::Component {
public:
    static inline engine::Ref<gun> instance;
    int gun_no = 0;
    engine::Ref<engine::Object> unlock_panel;
    engine::Ref<engine::Object> locked_panel;

    template <class V>
    void describe(V& v) {
        v.field("gun_no", gun_no);
        v.field("unlock_panel", unlock_panel);
        v.field("locked_panel", locked_panel);
        v.method("active_panel", &gun::active_panel);
    }

    void on_enable() override { instance = this; }
    void on_start() override;
    void active_panel();

private:
    int temp = 0;
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

// Opens a gate when the vehicle arrives.
class Animationtriger : public engine::Component {
public:
    engine::Ref<engine::Animator> gate;

    template <class V>
    void describe(V& v) {
        v.field("gate", gate);
    }

    void on_trigger_enter(engine::Collider& other) override;
};

// Turns a shared material red when the vehicle arrives; every user of the material turns red.
class triggercolor : public engine::Component {
public:
    engine::Asset<engine::Material> material;

    template <class V>
    void describe(V& v) {
        v.field("material", material);
    }

    void on_trigger_enter(engine::Collider& other) override;
};
