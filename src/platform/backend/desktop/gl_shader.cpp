// Shader compilation with the driver's error text kept for the log.
#include "platform/backend/desktop/gl_shader.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <string>
#include <utility>

#include "platform/log/log.hpp"

namespace tl {

namespace {

// Turns a vertex and a fragment source into one linked GL program, owned by the object until it is
// destroyed, moved from or rebuilt. build() sends both sources through compile(), which hands back
// a shader id, or 0 with the driver's text. A program_ of 0 means nothing is owned. All of it, the
// destructor included, needs the GL context to be current.
GLuint compile(GLenum stage, std::string_view source, std::string& error) {
    // GLSL wants the version line first, so sources come without one.
    const std::string text = "#version 330 core\n" + std::string(source);
    const char* pointer = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + buffer;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Leaving 0 behind keeps the other object's destructor from deleting the program.
GlShader::GlShader(GlShader&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                     Log& log) {
    std::string error;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped after a failed vertex stage, so the error logged is the vertex stage's.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        log.error("shader \"" + std::string(name) + "\" does not compile: " + error);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL keeps an attached shader until its program goes, so these ids can be dropped now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
        log.error("shader \"" + std::string(name) + "\" does not link: " + buffer);
        glDeleteProgram(program);
        return false;
    }
    // Replaced only after a good link: a failed rebuild keeps the earlier program.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

// The upload reaches whichever program is in use, so this one must be in use by then.
void GlShader::set(const char* name, const Mat4& value) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace tl
