/*
 * Ticks the world at a fixed step from scene 0, with no limit when the frame count is 0.
 */
#include "app/quarry-dash/headless_run.h"

#include "app/quarry-dash/game_start.h"
#include "engine/application.h"
#include "engine/input/input.h"

namespace app {

int run_headless(engine::World& world, const Options& options) {
    if (options.size) engine::input().set_screen_size(options.size->x, options.size->y);
    world.scenes().load_scene_now(0);
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        // Checked before the tick: once quit is asked for, no further frame runs.
        if (engine::app().quit_requested()) break;
        world.tick(kFixedDelta);
        world.scenes().wait_for_reads();
    }
    return 0;
}

}  // namespace app
