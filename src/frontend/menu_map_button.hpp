// MapButton: the menu widget that leads to the 25-level map, the second way to choose a level.
#pragma once

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class MapButton : public ComponentOf<MapButton> {
public:
    static constexpr const char* kScene = "LevelMap";
    /// Leaves like the gun shop's button, so both screens close the same way.
    static constexpr float kLeaveDelay = 1.5f;

    /// The scene's transition animator; its trigger "end" closes the screen.
    Handle<Animator> transition;

    /// Closes the screen and loads the map 1.5 s of game time later.
    void MapBtn();

    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "MapButton"; }
};

}  // namespace tl
