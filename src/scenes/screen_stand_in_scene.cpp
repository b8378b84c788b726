// Placeholder screens keep every scene name of the game reachable and leavable.
#include "scenes/screen_stand_in_scene.hpp"

#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Shows the running scene's name as a title and loads "Newmenu" when escape or the button is
// pressed, so one class serves any scene name.
class ScreenStandIn : public ComponentOf<ScreenStandIn> {
public:
    void onWake() override { context().setTimeScale(1.0f); }
    void onUpdate() override {
        if (input().keyPressed(Key::escape)) context().loadScene("Newmenu");
    }
    void onGui() override {
        // Rectangles are in 1024 by 768 units: 312 + 400 / 2 and 412 + 200 / 2 both give x = 512,
        // the middle.
        const DesignSpace space(gui(), 1024.0f, 768.0f);
        gui().label({312, 200, 400, 80}, scene().name());
        if (gui().button({412, 420, 200, 75}, "Back")) context().loadScene("Newmenu");
    }
    const char* typeName() const override { return "ScreenStandIn"; }
};

}  // namespace

void buildScreenStandIn(Scene& scene) { scene.createObject("Screen").addComponent<ScreenStandIn>(); }

}  // namespace tl
