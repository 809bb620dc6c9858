/*
 * Compiles the vertex stage, then the fragment stage, and links them into one program that the
 * object owns until its destructor. A stage or link that fails throws with the GL log, after the
 * GL objects made up to then are deleted.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>

namespace engine::render {

namespace {
std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    // The log length counts the closing null, so going through c_str() drops it; an empty log
    // gives an empty string.
    return text.c_str();
}

std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.c_str();
}

GLuint compile(GLenum stage, std::string_view src, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = src.data();
    // A string_view need not end in a null, so GL is given the length.
    const auto length = static_cast<GLint>(src.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string why = shader_log(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + why);
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(std::string_view vertex_src, std::string_view fragment_src, std::string name)
    : name_(std::move(name)) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_src, name_);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment_src, name_);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vertex shader is freed
        // here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string why = program_log(id_);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error("shader '" + name_ + "' does not link: " + why);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace engine::render
