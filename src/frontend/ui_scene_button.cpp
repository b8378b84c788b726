// SceneButton: draws and answers its button.
#include "frontend/ui_scene_button.hpp"

#include "platform/gui/design_space.hpp"

namespace tl {

void SceneButton::onGui() {
    if (!shown()) return;
    const DesignSpace space(gui(), designWidth, designHeight);
    if (gui().button(rect, text, style) && onPress) onPress();
}

}  // namespace tl
