// One step of drawing a frame (the 3D scene, the UI canvas), run in order by FrameRenderer.
#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <string>

#include "engine/render/frame_stats.h"

namespace engine {
class World;
}

namespace engine::render {

class TextureCache;

struct FrameContext {
    const engine::World& world;
    // Of the draw target, in pixels.
    glm::ivec2 size;
    FrameStats& stats;
    // Statistics lines the canvas pass draws top-left; empty when they are off.
    std::span<const std::string> overlay_lines;
    TextureCache& textures;
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Before any pass of the frame draws: works out what this pass will draw.
    virtual void prepare(FrameContext&) {}
    // After prepare: this frame the pass paints every pixel of the target opaquely, so the
    // passes before it need not draw at all.
    virtual bool covers_target() const { return false; }
    virtual void draw(FrameContext& frame) = 0;
};

}  // namespace engine::render
