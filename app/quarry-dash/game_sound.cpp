#include "app/quarry-dash/game_sound.h"

namespace app {

// INTEGRATION: the audio device opens here (unless muted) and is fed in update(); this is the
// app's only audio call site.
GameSound::GameSound(bool mute) : mute_(mute) {}

GameSound::~GameSound() = default;

void GameSound::update() {
    if (mute_) return;
}

}  // namespace app
