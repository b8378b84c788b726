// A small stand-in main menu until the front-end screens exist: a title and the way into a hunt.
#include "scenes/newmenu_scene.hpp"

#include "core/animal.hpp"
#include "level/mission_launch.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/orbit_camera.hpp"
#include "scenes/outdoor_backdrop.hpp"

namespace tl {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

class MenuPlaceholder : public ComponentOf<MenuPlaceholder> {
public:
    GuiStyle titleStyle;

    void onWake() override { context().setTimeScale(1.0f); }
    void onGui() override {
        const DesignSpace space(gui(), kDesignWidth, kDesignHeight);
        gui().label({312, 200, 400, 80}, "Timberline", titleStyle);
        if (gui().button({412, 420, 200, 75}, "Hunt")) {
            // The first stag level, launched the way its level button will launch it.
            launchMission(context(), MissionChoice{MissionChoice::Kind::animal, static_cast<int>(Animal::stag), 1});
        }
    }
    const char* typeName() const override { return "MenuPlaceholder"; }
};

}  // namespace

void buildNewmenu(Scene& scene) {
    // Behind the menu the camera circles slowly over the hills.
    const Backdrop backdrop = placeOutdoorBackdrop(scene, SkyLook::day, 7);
    auto& focus = scene.createObject("MenuFocus");
    focus.setTag(Cameramove_New::kTargetTag);
    focus.transform().setPosition(groundPoint(backdrop, 0.0f, 0.0f) + Vec3(0.0f, 3.0f, 0.0f));
    auto& view = scene.createObject("MenuCamera");
    view.setTag("MainCamera");
    auto& camera = view.addComponent<Camera>();
    camera.fieldOfView = 55.0f;
    view.addComponent<Cameramove_New>().xAngle = 8.0f;  // low enough to show the sky

    auto& menu = scene.createObject("Menu").addComponent<MenuPlaceholder>();
    menu.titleStyle.fontSize = 48;
    menu.titleStyle.alignment = TextAnchor::middleCenter;
}

}  // namespace tl
