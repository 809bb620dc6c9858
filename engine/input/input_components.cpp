#include "engine/input/input_components.h"

#include "engine/input/input.h"
#include "engine/world.h"

namespace engine::input_module {

void register_components() {
    // Extensions are process-wide and survive process resets, so this runs once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    World::add_extension([](World& world) {
        world.frame_started().connect([&world] {
            // The input is one per process: only the current world's frame advances it.
            if (World::current() == &world) engine::input().begin_frame();
        });
    });
}

}  // namespace engine::input_module
