#include "engine/modules/register_modules.h"

#include "engine/input/input_components.h"
#include "engine/media/media_components.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

void register_modules() {
    // Input first: each frame the input must be read before the UI routes pointers.
    input_module::register_components();
    ui::register_components();
    physics::register_components();
    media::register_components();
}

}  // namespace engine
