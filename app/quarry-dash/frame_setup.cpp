#include "app/quarry-dash/frame_setup.h"

namespace app {

std::unique_ptr<engine::render::FrameRenderer> make_frame_renderer() {
    auto renderer = std::make_unique<engine::render::FrameRenderer>();
    // INTEGRATION: the UI canvas pass goes here, after the scene pass the renderer starts with:
    //     renderer->add_pass(std::make_unique<engine::render::CanvasPass>());
    return renderer;
}

}  // namespace app
