/*
 * Puts the button component into the type registry as "Button".
 */
#include "engine/builtin_components.h"

#include "engine/reflect.h"
#include "engine/ui/button.h"

namespace engine {

void register_builtin_components() {
    register_component<ui::Button>("Button");
}

}  // namespace engine
