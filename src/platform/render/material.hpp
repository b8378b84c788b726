// A material: a shader and the named values it is drawn with.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/color.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/render/shader.hpp"

namespace tl {

inline Vec4 toVec4(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }
inline Color toColor(const Vec4& v) { return Color{v.x, v.y, v.z, v.w}; }

/// Values are free-form: setting a name the shader does not declare stores it
/// anyway. Colours and vectors are both four numbers and share one table, so
/// a colour set under a name reads back as a vector and the other way round.
/// Reading a name that is not set gives 0 (no texture for textures).
class Material {
public:
    Material() = default;
    /// Starts with the defaults of every parameter the shader declares.
    explicit Material(ShaderRef shader, std::string name = {});

    std::string name;

    const ShaderRef& shader() const { return shader_; }
    /// Changes the shader, adding defaults for parameters not yet set.
    void setShader(ShaderRef shader);

    void setFloat(std::string_view key, float value);
    float getFloat(std::string_view key) const;
    bool hasFloat(std::string_view key) const;

    void setVector(std::string_view key, const Vec4& value);
    Vec4 getVector(std::string_view key) const;
    bool hasVector(std::string_view key) const;

    void setColor(std::string_view key, const Color& value) { setVector(key, toVec4(value)); }
    Color getColor(std::string_view key) const { return toColor(getVector(key)); }
    bool hasColor(std::string_view key) const { return hasVector(key); }

    void setTexture(std::string_view key, TextureRef texture);
    TextureRef getTexture(std::string_view key) const;
    bool hasTexture(std::string_view key) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, TextureRef, std::less<>>& textures() const { return textures_; }

private:
    void addDefaults();

    ShaderRef shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, TextureRef, std::less<>> textures_;
};

/// Renderers and settings share materials; a change shows wherever it is used.
using MaterialRef = std::shared_ptr<Material>;

}  // namespace tl
