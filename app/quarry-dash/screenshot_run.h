// A picture of the game: a number of frames at a fixed Δ, the last one drawn and written as a
// PNG, with no window (an offscreen GL context; a hidden window only where that fails and a
// display exists).
#pragma once

#include "app/quarry-dash/options.h"
#include "engine/world.h"

namespace app {

// Returns the exit status: 1 with a one-line reason when nothing can be drawn or written.
int run_screenshot(engine::World& world, const Options& options);

}  // namespace app
