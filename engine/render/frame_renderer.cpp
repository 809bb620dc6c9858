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

namespace {
double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
}  // namespace

double& FrameRenderer::pass_ms(std::size_t pass) {
    // The first pass is the 3D scene; the rest draw the UI over it.
    return pass == 0 ? stats_.scene_ms : stats_.ui_ms;
}

void FrameRenderer::draw(const engine::World& world, glm::ivec2 size) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FrameContext frame{world, size, stats_, overlay_lines_, textures_};
    // The UI is worked out first: a menu whose backdrop hides the whole screen leaves nothing
    // of the 3D scene to see.
    std::size_t first = 0;
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        const auto pass_start = std::chrono::steady_clock::now();
        passes_[i]->prepare(frame);
        pass_ms(i) += ms_since(pass_start);
        if (passes_[i]->covers_target()) first = i;
    }
    stats_.scene_skipped = first > 0;
    for (std::size_t i = first; i < passes_.size(); ++i) {
        const auto pass_start = std::chrono::steady_clock::now();
        passes_[i]->draw(frame);
        if (finish_each_pass_) glFinish();
        pass_ms(i) += ms_since(pass_start);
    }
    stats_.frame_ms = ms_since(start);
}

}  // namespace engine::render
