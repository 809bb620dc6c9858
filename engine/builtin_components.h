// Registers the platform layer's own component types (buttons, ...) with the type registry.
// Idempotent; the World calls it, so content can name these types from the first scene on.
#pragma once

namespace engine {

void register_builtin_components();

}  // namespace engine
