// SettingButton: a button made of a screen texture that lights up while the pointer is on it.
#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/gui/screen_texture.hpp"
#include "platform/gui/texture.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// The pointer is a finger (or the held mouse): it enters the button when it
/// comes down on it or slides onto it, and leaves when it slides off or lifts.
/// A press clicks only when "soundfx" reads 1, a key nothing in the game writes.
class SettingButton : public ComponentOf<SettingButton> {
public:
    TextureRef normalTexture;
    TextureRef hoverTexture;
    AudioClipRef btnClick;
    /// Where the button lies on the screen; its texture is switched by the pointer.
    ScreenTexture guiTexture;
    /// The scene a press opens (the settings screen); empty: a press only clicks.
    std::string opens;

    bool hovered() const { return hovered_; }

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "SettingButton"; }

private:
    bool pointerOver() const;
    void onPointerEnter() { guiTexture.texture = hoverTexture; }
    void onPointerExit() { guiTexture.texture = normalTexture; }
    void onPointerDown();

    bool hovered_ = false;
};

}  // namespace tl
