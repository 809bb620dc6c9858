// The renderer every drawing run uses, with its passes in order.
#pragma once

#include <memory>

#include "engine/render/frame_renderer.h"

namespace app {

// Needs a current GL 3.3 core context; throws std::runtime_error when a shader does not build.
std::unique_ptr<engine::render::FrameRenderer> make_frame_renderer();

}  // namespace app
