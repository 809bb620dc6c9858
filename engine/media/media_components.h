// The media module: animators, sounds and their sources, particle effects, materials and
// renderers, the sky and cameras. Depends on the engine core only.
#pragma once

namespace engine::media {

// Registers the module's component types and attaches it to every world made afterwards (the
// mixer drops played-out voices each frame). Idempotent.
void register_components();

}  // namespace engine::media
