// What the last frame cost: filled by FrameRenderer::draw, shown by the statistics overlay.
#pragma once

namespace engine::render {

struct FrameStats {
    int draw_calls = 0;
    int objects = 0;
    int triangles = 0;
    // CPU time to collect, sort and upload the scene's draws.
    double prepare_ms = 0;
    // CPU time of the whole draw call, passes included.
    double frame_ms = 0;
};

}  // namespace engine::render
