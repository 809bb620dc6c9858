#include "engine/modules/register_modules.h"

#include "engine/media/media_components.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

void register_modules() {
    ui::register_components();
    physics::register_components();
    media::register_components();
}

}  // namespace engine
