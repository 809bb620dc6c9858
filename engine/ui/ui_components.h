// Registers the UI module's component types (Rect, Image, Text, Button, InputField) and, with the
// input module's, the World extension that routes touches to them. Idempotent.
#pragma once

namespace engine::ui {

void register_components();

}  // namespace engine::ui
