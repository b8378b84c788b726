// WeaponButton: the menu widget that leads to the gun shop.
#pragma once

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class WeaponButton : public ComponentOf<WeaponButton> {
public:
    static constexpr const char* kScene = "GunSelection";
    static constexpr float kLeaveDelay = 1.5f;

    /// The scene's click, not played by this widget.
    AudioClipRef btnClick;
    /// The scene's transition animator; its trigger "end" closes the screen.
    Handle<Animator> transition;

    /// Closes the screen and loads the gun shop 1.5 s of game time later.
    void WeaponBtn();

    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "WeaponButton"; }
};

}  // namespace tl
