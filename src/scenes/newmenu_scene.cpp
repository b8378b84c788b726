// A small stand-in main menu until the front-end screens exist: a title and the way into a level.
#include "scenes/newmenu_scene.hpp"

#include "platform/gui/gui.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

namespace {

class MenuPlaceholder : public ComponentOf<MenuPlaceholder> {
public:
    void onWake() override { engine().time().timeScale = 1.0f; }
    void onGui() override {
        const Mat4 kept = gui().matrix();
        const float sx = static_cast<float>(gui().screenWidth()) / 1024.0f;
        const float sy = static_cast<float>(gui().screenHeight()) / 768.0f;
        gui().setMatrix(scaleMatrix({sx, sy, 1.0f}));
        gui().label({312, 200, 400, 80}, "Timberline");
        if (gui().button({412, 420, 200, 75}, "Hunt")) engine().loadScene("Level6");
        gui().setMatrix(kept);
    }
    const char* typeName() const override { return "MenuPlaceholder"; }
};

}  // namespace

void buildNewmenu(Scene& scene) { scene.createObject("Menu").addComponent<MenuPlaceholder>(); }

}  // namespace tl
