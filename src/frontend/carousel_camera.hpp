// newanimalselection: the animal choice driven by scene buttons that turns the menu camera to the animal shown.
#pragma once

#include "frontend/carousel_model.hpp"

namespace tl {

class newanimalselection : public ComponentOf<newanimalselection, AnimalCarousel> {
public:
    static constexpr float kLeaveDelay = 0.5f;

    // Bound to the scene's buttons.
    void NextAnimal();
    void PreviousAnimal();
    void NextLevel() { confirm(kLeaveDelay); }
    /// Back to the main menu at once.
    void PreviousLevel();

    void onUpdate() override { showCounter(); }
    const char* typeName() const override { return "newanimalselection"; }
};

}  // namespace tl
