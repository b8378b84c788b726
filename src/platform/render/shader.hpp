// A shader as the game sees it: a name, the parameters its materials carry, and an optional CPU image filter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

class Material;
class RenderImage;

enum class ShaderParameterType { number, vector, color, texture };

struct ShaderParameter {
    std::string name;
    ShaderParameterType type = ShaderParameterType::number;
    /// Default of a number parameter.
    float number = 0.0f;
    /// Default of a vector or colour parameter.
    Vec4 vector{0.0f};
};

/// Draws `source` into `destination` through `material`, on the CPU. Headless
/// runs and tests use it; a GPU backend draws the same shader its own way.
using ImageFilter = std::function<void(const RenderImage& source, RenderImage& destination, const Material& material)>;

struct Shader {
    std::string name;
    std::vector<ShaderParameter> parameters;
    ImageFilter filter;

    const ShaderParameter* parameter(std::string_view parameterName) const {
        for (const auto& p : parameters) {
            if (p.name == parameterName) return &p;
        }
        return nullptr;
    }
};

using ShaderRef = std::shared_ptr<const Shader>;

}  // namespace tl
