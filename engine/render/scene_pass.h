// The 3D scene pass: the sky, then every visible Renderer seen from the main camera, lit by the
// sun, the ambient light and the headlights, faded into the sky colour with distance.
#pragma once

#include "engine/render/render_pass.h"

namespace engine::render {

class ScenePass : public RenderPass {
public:
    ScenePass();
    ~ScenePass() override;
    void draw(FrameContext& frame) override;

private:
};

}  // namespace engine::render
