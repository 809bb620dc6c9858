/*
 * Resets the statistics, clears the bound framebuffer, then runs the passes in the order they were
 * added, the scene first, handing each the same frame context.
 */
#include "engine/render/frame_renderer.h"

#include <chrono>

#include "engine/render/gl.h"
#include "engine/render/scene_pass.h"

namespace engine::render {

FrameRenderer::FrameRenderer() {
    passes_.push_back(std::make_unique<ScenePass>());
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::add_pass(std::unique_ptr<RenderPass> pass) {
    passes_.push_back(std::move(pass));
}

void FrameRenderer::draw(const engine::World& world, glm::ivec2 size) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the depth mask, so a pass that left depth writes off would otherwise keep the
    // old depths.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FrameContext frame{world, size, stats_, overlay_lines_, textures_};
    for (const auto& pass : passes_) pass->draw(frame);
    // Still 0 while the passes run.
    stats_.frame_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine::render
