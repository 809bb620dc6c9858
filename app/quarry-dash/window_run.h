// The game in its desktop window, ticked at the display's rate.
#pragma once

#include "app/quarry-dash/options.h"
#include "engine/world.h"

namespace app {

// Plays from build index 0 until the window closes, the game quits or --frames have run;
// returns the exit status (1 with a one-line reason when no window or GL context opens).
int run_window(engine::World& world, const Options& options);

}  // namespace app
