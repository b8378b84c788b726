// A linked GL program with its uniforms looked up by name.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include "platform/math/math.hpp"

namespace tl {

/// Programs are made by GlProgramCache, from a stored binary or from source.
class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;
    ~GlShader();

    /// Takes ownership of a linked `program` (deleting the one held before).
    void adopt(GLuint program);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void set(const char* name, int value) const { glUniform1i(uniform(name), value); }
    void set(const char* name, float value) const { glUniform1f(uniform(name), value); }
    void set(const char* name, const Vec2& value) const { glUniform2f(uniform(name), value.x, value.y); }
    void set(const char* name, const Vec3& value) const { glUniform3f(uniform(name), value.x, value.y, value.z); }
    void set(const char* name, const Vec4& value) const {
        glUniform4f(uniform(name), value.x, value.y, value.z, value.w);
    }
    void set(const char* name, const Mat4& value) const;

private:
    GLuint program_ = 0;
};

}  // namespace tl
