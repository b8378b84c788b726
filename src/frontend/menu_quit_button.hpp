// QuitButton: the menu widget that ends the application.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class QuitButton : public ComponentOf<QuitButton> {
public:
    /// The scene's click, not played by this widget.
    AudioClipRef btnClick;

    void QuitGame();

    const char* typeName() const override { return "QuitButton"; }
};

}  // namespace tl
