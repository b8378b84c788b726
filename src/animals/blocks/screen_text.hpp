// ScreenText: a line of text drawn on the screen over the view, rising and fading out of a short life.
#pragma once

#include <string>

#include "platform/gui/color.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// The text element of a reward label template. The object destroys itself
/// `lifetime` seconds of game time after it starts (0 keeps it).
class ScreenText : public ComponentOf<ScreenText> {
public:
    std::string text;
    /// Centre of the text as a fraction of the screen, (0, 0) top-left.
    Vec2 viewportPosition{0.5f, 0.4f};
    /// Screen fractions per second, upwards.
    float riseSpeed = 0.05f;
    float lifetime = 2.0f;
    int fontSize = 28;
    Color color{1.0f, 0.85f, 0.2f, 1.0f};

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "ScreenText"; }

private:
    float age_ = 0.0f;
};

}  // namespace tl
