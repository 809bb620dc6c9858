// The game without a window or sound, at a fixed Δ: for servers, tests and the computer driver.
#pragma once

#include "app/quarry-dash/options.h"
#include "engine/world.h"

namespace app {

// Plays from build index 0 until the game quits or --frames have run; returns the exit status.
int run_headless(engine::World& world, const Options& options);

}  // namespace app
