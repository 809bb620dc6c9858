// A linked GLSL program from vertex and fragment sources. Needs a current GL context. The
// sources have no #version line: the program puts the one of the current context first
// (`#version 330 core`, or `#version 300 es` with its default precisions), so one body compiles
// on desktop GL and on OpenGL ES.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl.h"

namespace engine::render {

// What goes before a shader body on each API. High precision where positions and depths are
// computed; pictures are 8 bits a channel, which medium precision holds.
inline constexpr std::string_view kDesktopPrelude = "#version 330 core\n";
inline constexpr std::string_view kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision mediump sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// The shader text compiled for `api`: its prelude, then the body (a first #version line of the
// body replaced).
std::string with_version_line(std::string_view body, GlApi api);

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
