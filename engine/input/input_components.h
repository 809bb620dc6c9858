// Hooks the input module into every World made from now on. Idempotent. The namespace is not
// `engine::input`, which would clash with the accessor engine::input().
#pragma once

namespace engine::input_module {

// Registers the World extension that advances engine::input() at the start of each frame.
void register_components();

}  // namespace engine::input_module
