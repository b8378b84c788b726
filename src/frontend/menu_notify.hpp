// OnMenuNotify: an older menu's handler: quits on the back key and leads to scenes this game does not have.
#pragma once

#include "platform/scene/handle.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// "Levels" and "mainmenu" are not scenes of this game: asking for them logs a
/// line and the current scene stays, so it is placed in no scene of the menus.
class OnMenuNotify : public ComponentOf<OnMenuNotify> {
public:
    /// A loading text of the scene, not used.
    Handle<SceneObject> loadingText;

    void PlayGame();
    void dispMenu();
    void ExitGame();
    void onMusicClick() {}
    void onSoundClick() {}
    void playAnimSound() {}

    void onUpdate() override;
    const char* typeName() const override { return "OnMenuNotify"; }
};

}  // namespace tl
