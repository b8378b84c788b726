// SceneButton: a scene control: a GUI button in design units that calls the operation the scene bound to it.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Menu widgets expose operations (`PlayGame`, `WeaponBtn` …) and know nothing of
/// where they are drawn; a scene binds one of these controls to each. The
/// control draws in its own design space, so it stays in place at any screen size.
class SceneButton : public ComponentOf<SceneButton> {
public:
    float designWidth = 1024.0f;
    float designHeight = 768.0f;
    Rect rect;
    GuiStyle style;
    std::string text;
    /// Called in the GUI pass in which the button acts. A spawned copy calls the same operation.
    std::function<void()> onPress;
    /// Drawn (and pressable) only while this says so; always when empty.
    std::function<bool()> shownWhen;

    /// Whether the button is drawn in this pass.
    bool shown() const { return !shownWhen || shownWhen(); }

    void onGui() override;
    const char* typeName() const override { return "SceneButton"; }
};

}  // namespace tl
