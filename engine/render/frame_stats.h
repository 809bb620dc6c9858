// What the last frame cost: filled by FrameRenderer::draw, shown by the statistics overlay.
#pragma once

namespace engine::render {

struct FrameStats {
    int draw_calls = 0;
    int objects = 0;
    int triangles = 0;
    // CPU time to collect, sort and upload the scene's draws.
    double prepare_ms = 0;
    // The 3D scene pass, its preparation included, and the passes after it (the UI). Without
    // FrameRenderer::set_finish_each_pass these are the time to submit the work, not to do it.
    double scene_ms = 0;
    double ui_ms = 0;
    // CPU time of the whole draw call, passes included.
    double frame_ms = 0;
    // A later pass painted the whole target opaquely, so the 3D scene was not drawn.
    bool scene_skipped = false;

    double draw_3d_ms() const { return scene_ms - prepare_ms; }
};

}  // namespace engine::render
