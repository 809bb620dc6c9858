// A GL 3.3 core or OpenGL ES 3.0 context with no window: EGL surfaceless on Mesa (the software
// renderer when the machine has no graphics card), drawing into a framebuffer object of its own.
// For tests, the benchmark and screenshots. Depends on EGL and the GL loader.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/gl.h"

namespace engine::render {

class OffscreenContext {
public:
    // The context is current and its framebuffer bound as the draw and read target when this
    // returns; nullptr and a one-line reason in `why` on failure.
    static std::unique_ptr<OffscreenContext> create(glm::ivec2 size, std::string& why,
                                                    GlApi api = GlApi::Desktop);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current and binds its framebuffer.
    void make_current();
    glm::ivec2 size() const { return size_; }
    // Reallocates the framebuffer's colour and depth storage; the contents are undefined.
    void resize(glm::ivec2 size);
    GLuint framebuffer() const { return framebuffer_; }
    GlApi api() const { return api_; }

private:
    OffscreenContext() = default;
    void allocate_storage();

    void* display_ = nullptr;
    void* context_ = nullptr;
    GlApi api_ = GlApi::Desktop;
    glm::ivec2 size_{0};
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine::render
