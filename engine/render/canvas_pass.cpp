/*
 * Turns the frame's canvas quads into textured triangles and draws them over whatever the target
 * already holds. prepare() has the draw list build its quads, taking textures from the nested
 * Textures adapter, then finds the last quad that hides everything under it and expands the quads
 * from there on into six vertices each, in the batcher's order. draw() uploads those vertices and
 * issues one call per batch. The quads cut off at the cover, the batcher's order and the vertex
 * array must all come from the same prepare(), since batches address vertices by position.
 */
#include "engine/render/canvas_pass.h"

#include <cstddef>
#include <span>

#include "engine/render/text_texture_cache.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

namespace {

// Positions are in target pixels with y upwards: at a width of 1920, x = 960 maps to 960 / 1920 *
// 2 - 1 = 0, the middle of clip space.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_fill;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec2 v_fill;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_fill = a_fill;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The radial fill measures the angle from the top of the quad, clockwise, mirrored for a
// counter-clockwise sweep.
constexpr const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec2 v_fill;
uniform sampler2D u_texture;
out vec4 o_color;
const float kTurn = 6.28318530718;
void main() {
    if (v_fill.x < 1.0) {
        vec2 d = v_local - 0.5;
        float angle = atan(d.x * v_fill.y, d.y);
        if (angle < 0.0) angle += kTurn;
        if (angle > v_fill.x * kTurn) discard;
    }
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace

// The GL side of the canvas's textures: pictures from the frame's TextureCache, texts from a
// cache of textures of their own.
class CanvasPass::Textures : public CanvasTextures, public TextureMaker {
public:
    explicit Textures(std::filesystem::path font_file)
        : rasterizer_(std::move(font_file)), texts_(rasterizer_, *this) {}

    // cache_ is set only between begin_frame() and end_frame(); white(), picture(), picture_size()
    // and upload() dereference it, so they must be called within that span.
    void begin_frame(TextureCache& cache) { cache_ = &cache; }
    void end_frame() {
        texts_.end_frame();
        cache_ = nullptr;
    }
    std::size_t cached_texts() const { return texts_.size(); }

    unsigned white() override { return cache_->white(); }
    unsigned picture(const std::string& name) override { return cache_->get(name); }
    glm::ivec2 picture_size(const std::string& name) override { return cache_->size(name); }
    TextImage text(const TextRequest& request) override { return texts_.get(request); }

    unsigned upload(glm::ivec2 size, const std::uint8_t* rgba) override {
        return cache_->upload_rgba(size, rgba);
    }
    // Goes straight to GL rather than through cache_, so it also works outside a frame, when
    // cache_ is null.
    void release(unsigned texture) override {
        const GLuint id = texture;
        glDeleteTextures(1, &id);
    }

private:
    TextureCache* cache_ = nullptr;
    // Declared before texts_, whose constructor is handed a reference to it.
    TextRasterizer rasterizer_;
    // Declared last: freed first, while the maker it frees through is still whole.
    TextTextureCache texts_;
};

CanvasPass::CanvasPass(std::filesystem::path font_file)
    : textures_(std::make_unique<Textures>(std::move(font_file))),
      program_(kVertexShader, kFragmentShader, "canvas") {
    screen_uniform_ = program_.uniform("u_screen");
    // glUniform1i writes to the program in use, so the program is bound first; the sampler's unit
    // 0 then stays set for every draw.
    program_.use();
    glUniform1i(program_.uniform("u_texture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindVertexArray(vertex_array_);
    // Each attribute pointer records the buffer bound at that moment, so the buffer is bound
    // before they are set. Growing it later keeps the same buffer name, and the vertex array stays
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 2, offsetof(Vertex, fill));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

CanvasPass::~CanvasPass() {
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

std::size_t CanvasPass::cached_texts() const {
    return textures_->cached_texts();
}

// Searches from the top quad down, so the first match hides the most. A quad counts only if it
// spans the target, has full alpha, has no radial cut and its texture is opaque. Returning the
// list's size means none was found, which prepare() tells apart from a cover at index 0.
std::size_t CanvasPass::first_shown(const FrameContext& frame) const {
    const std::vector<CanvasQuad>& quads = list_.quads();
    const glm::vec2 size(frame.size);
    for (std::size_t i = quads.size(); i-- > 0;) {
        const CanvasQuad& q = quads[i];
        const bool whole =
            q.box.x <= 0 && q.box.y <= 0 && q.box.max().x >= size.x && q.box.max().y >= size.y;
        if (whole && q.color.a >= 1 && q.radial_fill >= 1 && frame.textures.opaque(q.texture))
            return i;
    }
    return quads.size();
}

void CanvasPass::prepare(FrameContext& frame) {
    textures_->begin_frame(frame.textures);
    list_.build(frame.world, frame.size, frame.overlay_lines, *textures_);
    textures_->end_frame();
    const std::size_t cover = first_shown(frame);
    covers_ = cover < list_.quads().size();
    covered_from_ = covers_ ? cover : 0;
    fill_vertices();
    prepared_ = true;
}

// With five quads and a cover at index 3, only the last two are batched, giving 12 vertices; the
// batcher's indices count from the cover, not from the start of the list.
void CanvasPass::fill_vertices() {
    const std::span<const CanvasQuad> quads =
        std::span<const CanvasQuad>(list_.quads()).subspan(covered_from_);
    batcher_.batch(quads);
    vertices_.clear();
    for (const std::uint32_t index : batcher_.order()) {
        const CanvasQuad& q = quads[index];
        const glm::vec2 lo = q.box.min(), hi = q.box.max();
        const glm::vec4 color{q.color.r, q.color.g, q.color.b, q.color.a};
        const glm::vec2 fill{q.radial_fill, q.radial_clockwise ? 1.0f : -1.0f};
        // The bottom corners take the v of uv_bottom_right and the top ones that of uv_top_left,
        // as positions grow upwards.
        const Vertex bottom_left{lo, {q.uv_top_left.x, q.uv_bottom_right.y}, color, {0, 0}, fill};
        const Vertex bottom_right{{hi.x, lo.y}, q.uv_bottom_right, color, {1, 0}, fill};
        const Vertex top_right{hi, {q.uv_bottom_right.x, q.uv_top_left.y}, color, {1, 1}, fill};
        const Vertex top_left{{lo.x, hi.y}, q.uv_top_left, color, {0, 1}, fill};
        for (const Vertex& v :
             {bottom_left, bottom_right, top_right, bottom_left, top_right, top_left})
            vertices_.push_back(v);
    }
}

void CanvasPass::upload_vertices() {
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    if (vertices_.size() > buffer_capacity_) {
        // At least doubles, so slowly growing frames seldom reallocate: a capacity of 600 vertices
        // asked for 660 becomes 1200.
        buffer_capacity_ = std::max<std::size_t>(vertices_.size(), 2 * buffer_capacity_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer_capacity_ * sizeof(Vertex)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
}

void CanvasPass::draw(FrameContext& frame) {
    if (!prepared_) prepare(frame);
    // Cleared before the early return too, so the next frame never reuses these quads.
    prepared_ = false;
    if (vertices_.empty()) return;
    upload_vertices();

    const GLboolean depth_test = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull_face = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: half-transparent over opaque gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_.use();
    glUniform2f(screen_uniform_, static_cast<float>(frame.size.x),
                static_cast<float>(frame.size.y));
    glBindVertexArray(vertex_array_);
    glActiveTexture(GL_TEXTURE0);
    // The quad that hides the scene comes first; alone in its call, it is drawn unblended.
    const auto& batches = batcher_.batches();
    // A cover that shares its batch with later quads keeps blending on, since those quads may be
    // see-through.
    const bool unblended = covers_ && batches.front().count == 1;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const QuadBatch& b = batches[i];
        if (unblended && i == 0) glDisable(GL_BLEND);
        if (unblended && i == 1) glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // Batches count in quads, six vertices each: first 2 and count 3 draw 18 vertices from
        // vertex 12.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first * 6),
                     static_cast<GLsizei>(b.count * 6));
    }
    // Added rather than assigned, because the passes of a frame share these statistics.
    frame.stats.draw_calls += static_cast<int>(batches.size());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);

    frame.stats.triangles += static_cast<int>(vertices_.size() / 3);
    if (depth_test) glEnable(GL_DEPTH_TEST);
    if (cull_face) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine::render
