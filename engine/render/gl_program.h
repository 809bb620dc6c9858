// A linked GLSL program from vertex and fragment sources. Needs a current GL context.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl.h"

namespace engine::render {

class GlProgram {
public:
    // Throws std::runtime_error carrying `name` and the GL info log when a stage does not
    // compile or the program does not link.
    GlProgram(std::string_view vertex_src, std::string_view fragment_src, std::string name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    // -1 for a uniform the program does not use.
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void use() const { glUseProgram(id_); }
    const std::string& name() const { return name_; }

private:
    GLuint id_ = 0;
    std::string name_;
};

}  // namespace engine::render
