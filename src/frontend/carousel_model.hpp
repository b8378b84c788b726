// AnimalCarousel: the selection model the three animal choice screens share: one animal shown, steps, confirm.
#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Steps through stag, rabbit, wolf, boar, eagle and duck (`counter` 0 … 5, the
/// values of "SelectedAnimal"), shows the display of the one at `counter`, and
/// on confirmation stores it and leads to the level list. The click plays on the
/// audio source of the same object, whatever "FX" holds.
class AnimalCarousel : public Component {
public:
    static constexpr const char* kLevelScene = "LevelSelection";
    static constexpr const char* kMenuScene = "Newmenu";
    static constexpr int kLastAnimal = 5;

    Handle<SceneObject> stag;
    Handle<SceneObject> rabbit;
    Handle<SceneObject> wolf;
    Handle<SceneObject> boar;
    Handle<SceneObject> eagle;
    Handle<SceneObject> duck;
    int counter = 0;
    /// `counter` in decimal: the tag of the animal's camera target.
    std::string counerstring = "0";
    AudioClipRef btnClick;

    /// Seeds weapon 1 when none is stored; always opens on the stag.
    void onStart() override;
    void remapReferences(const CloneMap& map) override;

protected:
    /// Activates the display at `counter` and deactivates the other five; any other value changes nothing.
    void showCounter();
    /// Next and previous, each a click and one step, within stag … duck.
    /// Returns whether it stepped.
    bool stepNext();
    bool stepPrevious();
    /// Points the menu camera at the object tagged with `counerstring`.
    void aimCamera();
    /// Stores the animal shown and leaves for the level list after `delaySeconds`;
    /// outside stag … duck it does nothing at all.
    void confirm(float delaySeconds);
    void playClick();

    /// Called by `confirm` with the click, before the wait; the variant with a transition closes it here.
    virtual void onLeaving() {}

private:
    Routine leave(float delaySeconds);
    void refreshCounterString() { counerstring = std::to_string(counter); }
};

}  // namespace tl
