// A picture of the game: a number of frames at a fixed Δ, the last one drawn and written as a
// PNG, with no window (an offscreen GL context; a hidden window only where that fails and a
// display exists). With --level, the frames are those of a level's play, started as the autoplay
// starts it (the start panel pressed), the car standing unless taps drive it.
#pragma once

#include "app/quarry-dash/options.h"
#include "engine/world.h"

namespace app {

// Returns the exit status: 1 with a one-line reason when nothing can be drawn or written, 2 for a
// mode, level or vehicle that cannot be played.
int run_screenshot(engine::World& world, const Options& options);

}  // namespace app
