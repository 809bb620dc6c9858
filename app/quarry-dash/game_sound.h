// The game's sound output: what the mixer plays, heard through the desktop's audio device.
#pragma once

namespace app {

class GameSound {
public:
    // --mute, or no audio device: the game runs the same, silent.
    explicit GameSound(bool mute);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Once per frame, after the world's tick.
    void update();

private:
    bool mute_;
};

}  // namespace app
