// Registers the component types of every platform-layer module (input, UI, physics, media)
// with the type registry, so content can name them. Idempotent.
#pragma once

namespace engine {

void register_modules();

}  // namespace engine
