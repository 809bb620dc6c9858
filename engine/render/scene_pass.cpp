#include "engine/render/scene_pass.h"

#include "engine/render/gl.h"

namespace engine::render {

ScenePass::ScenePass() = default;
ScenePass::~ScenePass() = default;

void ScenePass::draw(FrameContext&) {
    glClearColor(0.62f, 0.80f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace engine::render
