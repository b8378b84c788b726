// AnimalSecletion: the animal choice driven by scene buttons, which hides its step buttons at the ends and closes with a transition.
#pragma once

#include "frontend/carousel_model.hpp"
#include "platform/animation/animator.hpp"

namespace tl {

class AnimalSecletion : public ComponentOf<AnimalSecletion, AnimalCarousel> {
public:
    static constexpr float kLeaveDelay = 1.0f;

    /// Its trigger "end" plays the closing transition.
    Handle<Animator> transition;
    Handle<SceneObject> nextbtn;
    Handle<SceneObject> prevbtn;

    // Bound to the scene's buttons.
    void NextAnimal() { stepNext(); }
    void PreviousAnimal() { stepPrevious(); }
    void NextLevel() { confirm(kLeaveDelay); }
    void PreviousLevel();

    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "AnimalSecletion"; }

protected:
    void onLeaving() override { closeTransition(); }

private:
    void showStepButtons();
    void closeTransition();
    Routine backToMenu();
};

}  // namespace tl
