// "Settings": the backdrop of the main menu, still circling, behind the settings screen.
#include "scenes/settings_scene.hpp"

#include "frontend/settings_screen.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "rig/orbit_camera.hpp"
#include "scenes/menu_dressing.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/screen_art.hpp"

namespace tl {

void buildSettingsScene(Scene& scene) {
    const Backdrop backdrop = placeOutdoorBackdrop(scene, SkyLook::day, 7);
    auto& focus = scene.createObject("SettingsFocus");
    focus.setTag(Cameramove_New::kTargetTag);
    focus.transform().setPosition(groundPoint(backdrop, 0.0f, 0.0f) + Vec3(0.0f, 3.0f, 0.0f));
    auto& view = scene.createObject("SettingsCamera");
    view.setTag("MainCamera");
    view.addComponent<Camera>().fieldOfView = 55.0f;
    view.addComponent<Cameramove_New>().xAngle = 1.0f;

    SceneObject& object = scene.createObject("SettingsScreen");
    object.addComponent<AudioSource>();
    auto& screen = object.addComponent<SettingsScreen>();
    screen.buttonSound = menuClick();
    screen.panelstyle.name = "settingspanel";
    screen.panelstyle.normalBackground = uiPicture("panel", 96, 96);
    screen.panelstyle.border = {48, 48, 48, 48};
    screen.titlestyle = textStyle("titlestyle", 40, TextAnchor::middleCenter);
    screen.labelstyle = textStyle("labelstyle", 22, TextAnchor::middleLeft);
    screen.valuestyle = textStyle("valuestyle", 24, TextAnchor::middleCenter);
    screen.autostyle = textStyle("autostyle", 24, TextAnchor::middleCenter);
    screen.autostyle.textColor = kOrange;
    screen.backbtn = pictureButton("backbtn", "back_wide", 156, 65);
    // The button art at half its usual size, so its 14-unit corners fit a 44-unit row twice over;
    // at the usual size they would meet in the middle and pinch the button into a lens.
    screen.rowbutton.name = "rowbutton";
    screen.rowbutton.normalBackground = uiPicture("button", 200, 75);
    screen.rowbutton.activeBackground = pressedTexture(screen.rowbutton.normalBackground);
    screen.rowbutton.border = {14, 14, 14, 14};
    screen.rowbutton.fontSize = 24;
    screen.rowbutton.alignment = TextAnchor::middleCenter;
    screen.rowbutton.textColor = kCream;
}

}  // namespace tl
