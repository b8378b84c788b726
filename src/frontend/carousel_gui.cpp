// TestAnimalSel: one GUI pass draws the frame, the hunt button, the arrows and the back button.
#include "frontend/carousel_gui.hpp"

#include "platform/gui/design_space.hpp"
#include "platform/scene/game_context.hpp"

namespace tl {

// Runs the whole screen from one GUI pass: display, hunt button, arrows and back. The counter is
// read afresh at each control, so a step by the right arrow already counts for the left arrow's
// test. The display was set earlier in the pass, so it follows a step one pass later.
void TestAnimalSel::onGui() {
    const DesignSpace space(gui(), originalWidth, originalHeight);
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    g.drawTexture({0, 0, W, H}, bg);
    if (counter >= 0 && counter <= kLastAnimal) {
        showCounter();
        if (g.button({W - 280, H - 80, 200, 62}, huntbtn)) confirm(kLeaveDelay);
    }
    if (counter < kLastAnimal && g.button({W - 100, H / 2 - 35.5f, 53, 71}, RightArrowStyle)) next();
    if (counter > 0 && g.button({29, H / 2 - 35.5f, 53, 71}, LeftArrowStyle)) previous();
    if (g.button({30, H - 80, 196, 62}, backbutton)) back();
}

void TestAnimalSel::next() {
    // Aims only after a real step, since the target tag changes with the counter.
    if (stepNext()) aimCamera();
}

void TestAnimalSel::previous() {
    if (stepPrevious()) aimCamera();
}

void TestAnimalSel::back() {
    playClick();
    context().loadScene(kMenuScene);
}

}  // namespace tl
