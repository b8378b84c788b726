// TestAnimalSel: the animal choice that draws its own arrows, hunt and back buttons and turns the menu camera.
#pragma once

#include "frontend/carousel_model.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/texture.hpp"

namespace tl {

class TestAnimalSel : public ComponentOf<TestAnimalSel, AnimalCarousel> {
public:
    static constexpr float kLeaveDelay = 0.5f;

    /// Drawn over the whole design space first; a frame with a clear middle keeps the animal in view.
    TextureRef bg;
    GuiStyle huntbtn;
    GuiStyle RightArrowStyle;
    GuiStyle LeftArrowStyle;
    GuiStyle backbutton;
    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;

    void onGui() override;
    const char* typeName() const override { return "TestAnimalSel"; }

private:
    void next();
    void previous();
    void back();
};

}  // namespace tl
