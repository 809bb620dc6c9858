/*
 * Each public play method passes a clip to the private play, which sounds it on the audio source
 * that on_start found on the same object, so none of them may run before on_start.
 */
#include "game/world/interactiveSound.h"

#include "engine/object.h"
#include "game/state/GameManager1.h"

void interactiveSound::on_enable() {
    instance = this;
}

void interactiveSound::on_start() {
    adsource = object().get_component<engine::AudioSource>();
}

void interactiveSound::play(const engine::Asset<engine::SoundClip>& clip) {
    adsource->play_one_shot(clip);
}

void interactiveSound::Click() {
    play(Click_sound);
}
void interactiveSound::crash_play() {
    play(crash_sound);
}
void interactiveSound::play_female() {
    play(female_sound);
}
void interactiveSound::play_male() {
    play(male_sound);
}

void interactiveSound::play_buses() {
    // With three entries, 0 to 2 are playable; -1, 3 or an empty slot stays silent.
    const int i = GameManager1::player_no;
    if (i >= 0 && static_cast<std::size_t>(i) < buses_sound.size() &&
        buses_sound[static_cast<std::size_t>(i)])
        play(buses_sound[static_cast<std::size_t>(i)]);
}

void interactiveSound::play_coin() {
    play(coin_sound);
}
void interactiveSound::play_boarding() {
    play(boarding_sound);
}
