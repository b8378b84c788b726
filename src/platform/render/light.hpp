// A light of the scene: the sun (directional) or a lamp (point, spot), with colour and intensity.
#pragma once

#include "platform/gui/color.hpp"
#include "platform/scene/component.hpp"

namespace tl {

enum class LightType { directional, point, spot };

/// A directional light shines along its object's forward axis.
class Light : public ComponentOf<Light> {
public:
    LightType type = LightType::directional;
    Color color = Color::white;
    float intensity = 1.0f;
    /// Reach of point and spot lights, units.
    float range = 10.0f;
    /// Full cone of a spot light, degrees.
    float spotAngle = 30.0f;

    const char* typeName() const override { return "Light"; }
};

}  // namespace tl
