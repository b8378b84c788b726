// NightVision: the night-vision image effect: every rendered frame of its camera passes through a grainy green material.
#pragma once

#include "platform/gui/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/shader.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Sits on a camera object; enabling or disabling the component switches the effect.
class NightVision : public ComponentOf<NightVision> {
public:
    /// Found by name when the effect starts.
    ShaderRef shader;
    /// Only its green component is used: it sets the brightness of every channel.
    Color luminence{1.0f, 1.0f, 1.0f, 1.0f};
    float noiseFactor = 0.005f;
    /// Made when the effect starts; kept for the component's life.
    MaterialRef mat;

    void onStart() override;
    void onImage(RenderImage& source, RenderImage& destination) override;
    const char* typeName() const override { return "NightVision"; }
};

}  // namespace tl
