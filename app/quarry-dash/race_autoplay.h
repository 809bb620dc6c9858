// The autoplay of the racing mode (mode 2): the race entered as the racing panel enters it, the
// search and the start count waited out, and from the start the player's car driven round the
// opponent's route by the vehicle package's AiDriver — at its best tuning, or held to 80 % of
// the opponent's pace — until the finish line reports the result to the racing HUD. A series
// goes on from race to race through the win panel's next, as a player's does, and after the
// last race the racing HUD goes to the menu. Depends on the game's racing components and the
// vehicle package.
#pragma once

#include <cstdio>
#include <optional>

#include "app/quarry-dash/autoplay.h"

namespace engine {
class World;
}

namespace app {

// The share of the opponent's pace the slow player drives at.
inline constexpr float kSlowShare = 0.8f;

// Plays race `race` in the racing scene already loaded in `world` (its search not yet done),
// with the car screen's current car. `result.won` is what the racing HUD showed.
AutoplayResult play_loaded_race(engine::World& world, int race, Pace pace);

// Seeds the game's random source with the race, so its search draws the same opponent on every
// run whatever was played before it.
void seed_race_chances(int race);

// Enters race `race` as the racing panel does (with `vehicle`, the car screen's index, confirmed
// on the vehicle screen first) and runs the racing scene's first frame.
void enter_race(engine::World& world, int race, std::optional<int> vehicle);

// Enters race `race` as the racing panel does (the stored "race_level", then scene 3) and plays
// it.
AutoplayResult autoplay_race(engine::World& world, int race, std::optional<int> vehicle, Pace pace);

// What the racing HUD's next led to: the scene loaded and the stored "race_level" after it.
struct NextRace {
    int scene = -1;
    int race_level = 0;
    bool pressed = false;
};
// Presses the win panel's next and ticks until the loader has loaded its scene.
NextRace press_next_race(engine::World& world);

// Plays `race`, or the whole series from race 1: at the best pace each won race continues
// through next (the last one to the menu); at another pace each race is entered afresh. One line
// per race to `out`; 0 when every race ended as the pace expects it (won at best, lost slow) and
// next led where it should, else 1.
int run_race_autoplay(engine::World& world, std::optional<int> race, std::FILE* out,
                      std::optional<int> vehicle, Pace pace);

}  // namespace app
