// ScreenText: drawn with identity GUI matrix in screen pixels, so it sits the same on every screen size.
#include "animals/blocks/screen_text.hpp"

#include "platform/gui/gui.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace tl {

void ScreenText::onStart() {
    if (lifetime > 0.0f) scene().destroy(object(), lifetime);
}

void ScreenText::onUpdate() {
    age_ += time().deltaTime;
    viewportPosition.y -= riseSpeed * time().deltaTime;
}

void ScreenText::onGui() {
    Gui& g = gui();
    const Mat4 saved = g.matrix();
    const Color savedColor = g.color();
    g.setMatrix(Mat4(1.0f));
    Color shown = color;
    // Fades over the last third of its life.
    if (lifetime > 0.0f) shown.a *= clamp01((lifetime - age_) / (lifetime / 3.0f));
    g.setColor(shown);
    GuiStyle style;
    style.name = "ScreenText";
    style.fontSize = fontSize;
    style.alignment = TextAnchor::middleCenter;
    const float w = static_cast<float>(g.screenWidth());
    const float h = static_cast<float>(g.screenHeight());
    const Rect rect{viewportPosition.x * w - 200.0f, viewportPosition.y * h - 50.0f, 400.0f, 100.0f};
    g.label(rect, text, style);
    g.setColor(savedColor);
    g.setMatrix(saved);
}

}  // namespace tl
