#include "platform/drive/drive_components.h"

#include "engine/reflect.h"
#include "platform/drive/mobile_controls.h"

namespace drive {

void register_components() {
    engine::register_component<MobileControls>("MobileControls");
}

}  // namespace drive
