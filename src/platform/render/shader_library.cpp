// The built-in shaders and lookup by name.
#include "platform/render/shader_library.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/render/material.hpp"
#include "platform/render/render_image.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// These helpers build one parameter each; the default slot its type does not use, number or
// vector, is filled with zero.
ShaderParameter number(std::string name, float value) {
    return {std::move(name), ShaderParameterType::number, value, Vec4(0.0f)};
}
ShaderParameter color(std::string name, const Vec4& value) {
    return {std::move(name), ShaderParameterType::color, 0.0f, value};
}
ShaderParameter vector(std::string name, const Vec4& value) {
    return {std::move(name), ShaderParameterType::vector, 0.0f, value};
}
ShaderParameter texture(std::string name) { return {std::move(name), ShaderParameterType::texture, 0.0f, Vec4(0.0f)}; }

// Grain that depends only on the pixel and the frame's "time", so runs repeat exactly.
float grain(int x, int y, float time) {
    // The float's bits are copied rather than its value converted, so times that differ by a
    // fraction of a second still give different grain.
    std::uint32_t t = 0;
    std::memcpy(&t, &time, sizeof t);
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ t * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits run from 0 to 65535; dividing by 32767.5 gives 0 to 2, and subtracting 1
    // centres the grain on zero.
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;  // -1..1
}

}  // namespace

Vec3 nightVisionColor(float level, const Vec4& lum, float palette) {
    // The palette arrives as a float, so adding 0.5 before the cast rounds a non-negative value to
    // the nearest whole: 0.6 becomes 1.
    const int kind = static_cast<int>(palette + 0.5f);
    if (kind == 1) {
        // Dark blue to bright yellow: brightness rises along the one colour axis every kind of
        // colour vision keeps, and on its own it still tells the picture.
        const float t = glm::clamp(level * lum.x, 0.0f, 1.0f);
        return glm::mix(Vec3(0.04f, 0.08f, 0.32f), Vec3(1.0f, 0.92f, 0.35f), t);
    }
    // Any kind other than 1 or 2 falls back to the green tint.
    const Vec3 tint = kind == 2 ? Vec3(1.0f) : Vec3(0.1f, 1.0f, 0.1f);
    // Here lum scales each channel on its own, while the ramp above uses only its x. The clamp
    // also catches levels that grain pushed below 0.
    return glm::clamp(tint * level * Vec3(lum), Vec3(0.0f), Vec3(1.0f));
}

namespace {

void nightVisionFilter(const RenderImage& source, RenderImage& destination, const Material& material) {
    const Vec4 lum = material.getVector("lum");
    const float palette = material.getFloat("palette");
    const float noise = material.getFloat("noiseFactor");
    const float time = material.getFloat("time");
    destination.resize(source.width(), source.height());
    std::vector<Vec4>& out = destination.writablePixels();
    // Brightness is amplified like an image intensifier and shown in the palette's colours.
    constexpr float gain = 2.0f;
    // With the default noiseFactor of 0.005 the grain shifts the level by at most 0.005 * 20 = 0.1
    // either way.
    constexpr float grainScale = 20.0f;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const Vec4& in = source.at(x, y);
            // The weights sum to 1, so a grey of 0.5 keeps luminance 0.5, and the gain then lifts
            // it to level 1.0.
            const float luminance = 0.299f * in.x + 0.587f * in.y + 0.114f * in.z;
            const float level = luminance * gain + grain(x, y, time) * noise * grainScale;
            const Vec3 rgb = nightVisionColor(level, lum, palette);
            out[static_cast<size_t>(y) * static_cast<size_t>(source.width()) + static_cast<size_t>(x)] = Vec4(rgb, 1.0f);
        }
    }
}

}  // namespace

ShaderLibrary::ShaderLibrary(GameContext& engine) : engine_(engine) {
    const Vec4 white(1.0f);
    // The empty last member leaves the shader without a CPU filter; of the built-ins only night
    // vision has one.
    add({"Standard", {color("color", white), texture("mainTexture"), number("smoothness", 0.5f)}, {}});
    add({"Unlit", {color("color", white), texture("mainTexture")}, {}});
    add({"Sky",
         {color("topColor", Vec4(0.25f, 0.45f, 0.8f, 1.0f)), color("horizonColor", Vec4(0.75f, 0.82f, 0.9f, 1.0f)),
          color("groundColor", Vec4(0.35f, 0.33f, 0.3f, 1.0f)), number("exposure", 1.0f)},
         {}});
    add({std::string(nightVision),
         {vector("lum", white), number("noiseFactor", 0.005f), number("time", 0.0f), number("palette", 0.0f)},
         nightVisionFilter});
}

// The result shares ownership, so it stays valid even if add() later replaces the shader of that
// name.
ShaderRef ShaderLibrary::find(std::string_view name) const {
    for (const auto& shader : shaders_) {
        if (shader->name == name) return shader;
    }
    engine_.log().once("shader-missing:" + std::string(name), LogLevel::warning,
                       "no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

// Replacing swaps the pointer in the same slot: names stay unique and keep their order, and
// materials or callers holding the earlier ShaderRef go on using the old shader.
void ShaderLibrary::add(Shader shader) {
    auto made = std::make_shared<const Shader>(std::move(shader));
    auto it = std::find_if(shaders_.begin(), shaders_.end(), [&](const ShaderRef& s) { return s->name == made->name; });
    if (it != shaders_.end()) {
        *it = std::move(made);
    } else {
        shaders_.push_back(std::move(made));
    }
}

std::vector<std::string> ShaderLibrary::names() const {
    std::vector<std::string> all;
    for (const auto& shader : shaders_) all.push_back(shader->name);
    return all;
}

}  // namespace tl
