// The desktop renderer: draws a world into the bound framebuffer — the 3D scene from the main
// camera, then whatever passes were added after it (the UI canvas) — and keeps the last frame's
// statistics. Depends on the engine core, the media components and OpenGL 3.3 core through
// libepoxy; only the app and tests use it.
#pragma once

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
    // Clears the bound framebuffer's `size` and runs every pass; fills stats().
    void draw(const engine::World& world, glm::ivec2 size);
    const FrameStats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }

private:
    TextureCache textures_;
    std::vector<std::unique_ptr<RenderPass>> passes_;
    std::vector<std::string> overlay_lines_;
    FrameStats stats_;
};

}  // namespace engine::render
