// The UI canvas pass: the world's UI widgets (engine/ui), the ad panels among them, and the
// frame's statistics lines, drawn over the 3D scene as textured quads with one GL program, one
// vertex buffer reused from frame to frame, and one draw call per group of quads that share a
// texture (canvas_batches.h). The quads come from CanvasDrawList; the texts from SDL2_ttf.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/canvas_batches.h"
#include "engine/render/canvas_draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_pass.h"
#include "engine/render/text_rasterizer.h"

namespace engine::render {

class CanvasPass : public RenderPass {
public:
    // Needs a current GL 3.3 core context for its whole life; throws std::runtime_error when
    // its program does not build.
    explicit CanvasPass(std::filesystem::path font_file = kUiFontPath);
    ~CanvasPass() override;
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    // Builds the frame's quads; draw() does it itself when this was not called first.
    void prepare(FrameContext& frame) override;
    // An opaque quad over the whole target (a menu's backdrop) hides the 3D scene and every
    // quad before it, which are then left out.
    bool covers_target() const override { return covers_; }
    void draw(FrameContext& frame) override;

    // What the last frame drew.
    const CanvasDrawList& draw_list() const { return list_; }
    // Text textures kept for coming frames.
    std::size_t cached_texts() const;

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        // Where in its quad the vertex is, 0..1 from the bottom left, for the radial fill.
        glm::vec2 local;
        // (share kept, 1 clockwise or -1 counter-clockwise); a share of 1 keeps the whole quad.
        glm::vec2 fill;
    };
    class Textures;

    // The last quad that hides everything under it, or 0.
    std::size_t first_shown(const FrameContext& frame) const;
    void fill_vertices();
    void upload_vertices();

    std::unique_ptr<Textures> textures_;
    GlProgram program_;
    GLint screen_uniform_ = -1;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    std::size_t buffer_capacity_ = 0;  // in vertices
    CanvasDrawList list_;
    std::vector<Vertex> vertices_;
    QuadBatcher batcher_;
    // Where the quads drawn this frame start in list_, and whether the first of them covers
    // the target.
    std::size_t covered_from_ = 0;
    bool covers_ = false;
    bool prepared_ = false;
};

}  // namespace engine::render
