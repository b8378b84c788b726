// SettingButton: hover from the pointer, the click from "soundfx".
#include "frontend/menu_setting_button.hpp"

#include "core/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void SettingButton::onStart() { guiTexture.texture = normalTexture; }

// A lifted finger is over nothing.
bool SettingButton::pointerOver() const {
    // The button's texture switches only through the enter and exit calls in onUpdate, so this
    // test has to answer false once the pointer is no longer held.
    const GuiPointer& pointer = input().guiPointer();
    if (!pointer.held) return false;
    // The hit test gets y counted from the bottom edge, hence the flip: on a screen 768 high, a
    // pointer y of 100 is tested as 668.
    const Vec2 bottomLeft{pointer.position.x, static_cast<float>(input().screenHeight()) - pointer.position.y};
    return guiTexture.hitTest(bottomLeft, input().screenWidth(), input().screenHeight());
}

void SettingButton::onUpdate() {
    const bool over = pointerOver();
    if (over && input().guiPointer().pressed) onPointerDown();
    // Enter and exit run only on a change. onStart shows the normal texture, which matches
    // hovered_ starting false.
    if (over == hovered_) return;
    hovered_ = over;
    if (over) {
        onPointerEnter();
    } else {
        onPointerExit();
    }
}

void SettingButton::onPointerDown() {
    if (!opens.empty()) context().loadScene(opens);
    // Checked after the scene request, so opening the scene doesn't depend on this setting.
    if (prefs().getInt(keys::soundfx) != keys::kOn) return;
    if (auto* source = object().getComponent<AudioSource>(); source && btnClick) source->playOneShot(btnClick);
}

void SettingButton::onGui() { gui().drawScreenTexture(guiTexture); }

}  // namespace tl
