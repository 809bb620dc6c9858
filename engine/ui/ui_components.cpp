#include "engine/ui/ui_components.h"

#include "engine/reflect.h"
#include "engine/ui/button.h"

namespace engine::ui {

void register_components() { register_component<Button>("Button"); }

}  // namespace engine::ui
