// Ownership of a linked program and its uniform setters.
#include "platform/backend/gl/gl_shader.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <utility>

namespace tl {

// Each program has one owner: a move leaves zero in the source, so only the new holder deletes it,
// and the setters write to whichever program is current, so use() must come first.
GlShader::GlShader(GlShader&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) adopt(std::exchange(other.program_, 0));
    return *this;
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

void GlShader::adopt(GLuint program) {
    // Adopting the id already held must not delete it.
    if (program_ && program_ != program) glDeleteProgram(program_);
    program_ = program;
}

void GlShader::set(const char* name, const Mat4& value) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace tl
