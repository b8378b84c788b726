// PlayButton: the menu widget that leads to the animal choice, and turns effects on whenever its scene starts.
#pragma once

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class PlayButton : public ComponentOf<PlayButton> {
public:
    static constexpr const char* kScene = "NewAnimal";
    static constexpr float kLeaveDelay = 1.5f;

    /// The scene's click, not played by this widget.
    AudioClipRef btnClick;
    /// The scene's transition animator; its trigger "end" closes the screen.
    Handle<Animator> transition;

    /// Closes the screen and loads the animal choice 1.5 s of game time later.
    void PlayGame();

    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "PlayButton"; }
};

}  // namespace tl
