#include "engine/media/media_components.h"

#include "engine/reflect.h"

namespace engine::media {

void register_components() {}

}  // namespace engine::media
