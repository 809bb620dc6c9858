// The shared sound player on the object tagged "interactiveSound": clicks, crashes, screams, the
// vehicle sound, coins credited and passengers boarding, each played once on its own audio
// source.
#pragma once

#include <vector>

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/media/audio_source.h"
#include "engine/media/sound_clip.h"
#include "engine/process_state.h"
#include "engine/ref.h"

class interactiveSound : public engine::Component {
public:
    // Set by on_enable without a check, so the component enabled last is the one found here.
    static inline engine::Ref<interactiveSound> instance;
    engine::Asset<engine::SoundClip> Click_sound;
    engine::Asset<engine::SoundClip> crash_sound;
    engine::Asset<engine::SoundClip> female_sound;
    engine::Asset<engine::SoundClip> male_sound;
    // Indexed by GameManager1::player_no, so the order of the entries must follow that numbering.
    std::vector<engine::Asset<engine::SoundClip>> buses_sound;
    engine::Asset<engine::SoundClip> coin_sound;
    engine::Asset<engine::SoundClip> boarding_sound;

    template <class V>
    void describe(V& v) {
        v.field("Click_sound", Click_sound);
        v.field("crash_sound", crash_sound);
        v.field("female_sound", female_sound);
        v.field("male_sound", male_sound);
        v.field("buses_sound", buses_sound);
        v.field("coin_sound", coin_sound);
        v.field("boarding_sound", boarding_sound);
        // The string is the name the method is registered under, separate from the C++ identifier;
        // renaming one does not rename the other.
        v.method("Click", &interactiveSound::Click);
        v.method("crash_play", &interactiveSound::crash_play);
        v.method("play_female", &interactiveSound::play_female);
        v.method("play_male", &interactiveSound::play_male);
        v.method("play_buses", &interactiveSound::play_buses);
        v.method("play_coin", &interactiveSound::play_coin);
        v.method("play_boarding", &interactiveSound::play_boarding);
    }

    void on_enable() override;
    void on_start() override;

    void Click();
    void crash_play();
    void play_female();
    void play_male();
    void play_buses();
    void play_coin();
    void play_boarding();

private:
    // Dereferences adsource unchecked, so the object must carry an audio source and on_start must
    // have run.
    void play(const engine::Asset<engine::SoundClip>& clip);

    // Looked up in on_start and left out of describe, so it is not among the registered fields.
    engine::Ref<engine::AudioSource> adsource;
    // A static reference belongs to no single component, so a process reset has to put it back to
    // null separately.
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
