/*
 * Builds a linked GL program from two shader bodies. Each body goes through with_version_line,
 * which puts the prelude of the current context's API in front; compile turns the result into a
 * shader object, and the constructor links the pair. A failure at any of these steps deletes the
 * GL objects made so far and throws with the driver's log. The context must be current from
 * construction to destruction.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>

namespace engine::render {

std::string with_version_line(std::string_view body, GlApi api) {
    // A body still carrying a version line of its own has it replaced, so the line numbers of
    // the driver's messages stay those of the body.
    int first_line = 1;
    if (body.starts_with("#version")) {
        const std::size_t end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        first_line = 2;
    }
    std::string out = api == GlApi::Es ? std::string(kEsPrelude) : std::string(kDesktopPrelude);
    out += "#line " + std::to_string(first_line) + "\n";
    out += body;
    return out;
}

namespace {
std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL reports 0 when there is no log, and otherwise counts the closing null. One character at
    // least keeps this a valid empty string, and returning c_str() drops the null.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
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
    const std::string text = with_version_line(src, current_gl_api());
    const char* chars = text.c_str();
    const auto length = static_cast<GLint>(text.size());
    glShaderSource(shader, 1, &chars, &length);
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
        // The destructor does not run when a constructor throws, so the vertex shader has to be
        // freed here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // While attached, a deleted shader is only marked; GL frees it together with the program.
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
