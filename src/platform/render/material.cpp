// Named values of materials and the shader defaults they start from.
#include "platform/render/material.hpp"

namespace tl {

namespace {

// Stores a material's values by name in three tables: numbers, vectors (which also hold colours)
// and textures. Setters go through put(), which overwrites or inserts, while the getters never
// insert and fall back to zero or null. Taking on a shader adds its declared defaults only where a
// name is still free.
template <class Map, class Value>
void put(Map& map, std::string_view key, Value value) {
    auto it = map.find(key);
    if (it != map.end()) {
        it->second = std::move(value);
    } else {
        // The key becomes a std::string only here; overwriting an existing value needs no
        // temporary string.
        map.emplace(std::string(key), std::move(value));
    }
}

}  // namespace

Material::Material(ShaderRef shader, std::string materialName) : name(std::move(materialName)), shader_(std::move(shader)) {
    addDefaults();
}

void Material::setShader(ShaderRef shader) {
    // Has to come before addDefaults(), which reads the parameters from shader_.
    shader_ = std::move(shader);
    addDefaults();
}

// try_emplace leaves existing entries alone: a number set to 0.8 stays 0.8 when a new shader
// declares 0.5. Nothing is erased either, so values from the previous shader remain.
void Material::addDefaults() {
    if (!shader_) return;
    for (const ShaderParameter& p : shader_->parameters) {
        switch (p.type) {
            case ShaderParameterType::number:
                floats_.try_emplace(p.name, p.number);
                break;
            case ShaderParameterType::vector:
            case ShaderParameterType::color:
                vectors_.try_emplace(p.name, p.vector);
                break;
            case ShaderParameterType::texture:
                // The name is stored with a null texture, so hasTexture() is true while
                // getTexture() returns null.
                textures_.try_emplace(p.name, nullptr);
                break;
        }
    }
}

void Material::setFloat(std::string_view key, float value) { put(floats_, key, value); }

float Material::getFloat(std::string_view key) const {
    auto it = floats_.find(key);
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::hasFloat(std::string_view key) const { return floats_.find(key) != floats_.end(); }

void Material::setVector(std::string_view key, const Vec4& value) { put(vectors_, key, value); }

Vec4 Material::getVector(std::string_view key) const {
    auto it = vectors_.find(key);
    return it != vectors_.end() ? it->second : Vec4(0.0f);
}

bool Material::hasVector(std::string_view key) const { return vectors_.find(key) != vectors_.end(); }

void Material::setTexture(std::string_view key, TextureRef texture) { put(textures_, key, std::move(texture)); }

TextureRef Material::getTexture(std::string_view key) const {
    auto it = textures_.find(key);
    return it != textures_.end() ? it->second : nullptr;
}

bool Material::hasTexture(std::string_view key) const { return textures_.find(key) != textures_.end(); }

}  // namespace tl
