// MoreButton: the menu widget that opens the maker's page of other games.
#pragma once

#include <string>

#include "core/game_settings.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class MoreButton : public ComponentOf<MoreButton> {
public:
    /// The scene's click, not played by this widget.
    AudioClipRef btnClick;
    std::string link{settings::developerPage};

    void MoreBtn();

    const char* typeName() const override { return "MoreButton"; }
};

}  // namespace tl
