// RateButton: the menu widget that opens a game's store page to rate it.
#pragma once

#include <string>

#include "core/game_settings.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class RateButton : public ComponentOf<RateButton> {
public:
    /// The scene's click, not played by this widget.
    AudioClipRef btnClick;
    /// Its own setting, apart from the main menu's rate link.
    std::string link{settings::rateWidgetPage};

    void RateBtn();

    const char* typeName() const override { return "RateButton"; }
};

}  // namespace tl
