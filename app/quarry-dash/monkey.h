// The monkey: a headless run in which a seeded random player taps, drags and presses keys over
// whatever screen is up — the consent screen, the menus, a level — for a number of frames,
// mostly on buttons that can be pressed (so it gets past the menus into levels) and sometimes
// anywhere. Half way through it starts a level as the menu's Play does, unless one is up
// already, so every run plays the front end and a level. It never presses what would end the
// game (the exit panel's yes) and opens no links.
// The same seed plays the same run. Depends on the World, the input module and the UI.
#pragma once

#include <cstdio>

namespace engine {
class World;
}

namespace app {

// Plays `frames` frames from build index 0 and prints one line of what it did to `out`; 1 when
// the log holds an error line (a failed hook among them), else 0.
int run_monkey(engine::World& world, unsigned seed, long frames, std::FILE* out);

}  // namespace app
