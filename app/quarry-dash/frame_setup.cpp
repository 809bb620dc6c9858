#include "app/quarry-dash/frame_setup.h"

#include "engine/render/canvas_pass.h"

namespace app {

std::unique_ptr<engine::render::FrameRenderer> make_frame_renderer() {
    auto renderer = std::make_unique<engine::render::FrameRenderer>();
    // Over the scene pass the renderer starts with: the UI, the ad panels, the F3 lines.
    renderer->add_pass(std::make_unique<engine::render::CanvasPass>());
    return renderer;
}

}  // namespace app
