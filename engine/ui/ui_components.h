// Registers the ui module's component types with the type registry. Idempotent.
#pragma once

namespace engine::ui {

void register_components();

}  // namespace engine::ui
