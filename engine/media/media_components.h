// Registers the media module's component types with the type registry. Idempotent.
#pragma once

namespace engine::media {

void register_components();

}  // namespace engine::media
