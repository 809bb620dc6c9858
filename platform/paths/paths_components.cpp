/*
 * Binds the name "PathMover" to its class, the one component registered here.
 */
#include "platform/paths/paths_components.h"

#include "engine/reflect.h"
#include "platform/paths/path_mover.h"

namespace paths {

void register_components() {
    engine::register_component<PathMover>("PathMover");
}

}  // namespace paths
