// The desktop renderer: draws a world into the bound framebuffer — the 3D scene from the main
// camera, then whatever passes were added after it (the UI canvas) — and keeps the last frame's
// statistics. Depends on the engine core, the media components and OpenGL 3.3 core through
// libepoxy; only the app and tests use it.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_stats.h"
#include "engine/render/render_pass.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

class FrameRenderer {
public:
    // Needs a current GL 3.3 core context, for its whole life. Adds the 3D scene pass.
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Drawn after the earlier ones.
    void add_pass(std::unique_ptr<RenderPass> pass);
    // The statistics lines (F3) the canvas pass draws.
    void set_overlay_lines(std::vector<std::string> lines) { overlay_lines_ = std::move(lines); }
    // Clears the bound framebuffer's `size` and runs every pass; fills stats(). The passes
    // before one that covers the whole target (RenderPass::covers_target) are not run.
    void draw(const engine::World& world, glm::ivec2 size);
    // Waits for GL after each pass, so the stats' pass times hold the drawing itself rather
    // than its submission; for measuring only, as it loses the overlap of CPU and drawing.
    void set_finish_each_pass(bool finish) { finish_each_pass_ = finish; }
    const FrameStats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }

private:
    double& pass_ms(std::size_t pass);

    TextureCache textures_;
    std::vector<std::unique_ptr<RenderPass>> passes_;
    std::vector<std::string> overlay_lines_;
    FrameStats stats_;
    bool finish_each_pass_ = false;
};

}  // namespace engine::render
