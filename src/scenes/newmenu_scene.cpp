// The main menu scene: the orbiting view over the hills, music, water and a duck, the menu and its widgets.
#include "scenes/newmenu_scene.hpp"

#include "assets/menu_ambience.hpp"
#include "frontend/menu_duck.hpp"
#include "frontend/menu_map_button.hpp"
#include "frontend/menu_music.hpp"
#include "frontend/menu_quit_button.hpp"
#include "frontend/menu_script.hpp"
#include "frontend/menu_setting_button.hpp"
#include "frontend/menu_water_sound.hpp"
#include "frontend/menu_weapon_button.hpp"
#include "frontend/preset_switch.hpp"
#include "frontend/ui_scene_button.hpp"
#include "frontend/ui_transition.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "rig/orbit_camera.hpp"
#include "scenes/menu_dressing.hpp"
#include "scenes/menu_figures.hpp"
#include "scenes/outdoor_backdrop.hpp"

namespace tl {

namespace {

constexpr float kW = 1024.0f;
constexpr float kH = 768.0f;

MenuScript& placeMenu(Scene& scene) {
    SceneObject& object = scene.createObject("Menu");
    object.addComponent<AudioSource>();
    auto& menu = object.addComponent<MenuScript>();
    menu.btnaudio = menuClick();
    menu.logo = menuPicture("logo", 542, 300);
    menu.exitbg = menuPicture("exit_dialogue", 562, 350);
    menu.playstyle = menuButtonStyle("playstyle", "menu_play", 342, 119);
    menu.ratestyle = menuButtonStyle("ratestyle", "rate", 278, 102);
    menu.morestyle = menuButtonStyle("morestyle", "more", 278, 102);
    menu.yesstyle = menuButtonStyle("yesstyle", "yes", 230, 70);
    menu.nostyle = menuButtonStyle("nostyle", "no", 230, 70);
    return menu;
}

// The left column mirrors the menu's right one; both hide while the exit dialogue asks its question.
SceneButton& placeControl(SceneObject& widget, const MenuScript& menu, const Rect& rect, GuiStyle style) {
    auto& control = widget.addComponent<SceneButton>();
    control.rect = rect;
    control.style = std::move(style);
    control.shownWhen = [menu = Handle<const MenuScript>(&menu)] {
        const MenuScript* shown = menu.get();
        return !shown || !shown->exitdialogue;
    };
    return control;
}

void placeWidgets(Scene& scene, const MenuScript& menu, Animator& transition) {
    // The map is the second way to choose a level, so it gets a place of its own above the shop.
    SceneObject& mapObject = scene.createObject("MapButton");
    auto& map = mapObject.addComponent<MapButton>();
    map.transition = &transition;
    placeControl(mapObject, menu, {0, kH / 2 + 54, 278, 102}, menuButtonStyle("mapstyle", "menu_map", 278, 102))
        .onPress = [button = Handle<MapButton>(&map)] {
        if (MapButton* pressed = button.get()) pressed->MapBtn();
    };

    SceneObject& weaponObject = scene.createObject("WeaponButton");
    auto& weapon = weaponObject.addComponent<WeaponButton>();
    weapon.btnClick = menuClick();
    weapon.transition = &transition;
    placeControl(weaponObject, menu, {0, kH / 2 + 160, 278, 102}, menuButtonStyle("weaponstyle", "gunshop", 278, 102))
        .onPress = [button = Handle<WeaponButton>(&weapon)] {
        if (WeaponButton* pressed = button.get()) pressed->WeaponBtn();
    };

    SceneObject& quitObject = scene.createObject("QuitButton");
    auto& quit = quitObject.addComponent<QuitButton>();
    quit.btnClick = menuClick();
    placeControl(quitObject, menu, {0, kH / 2 + 266, 278, 102}, menuButtonStyle("quitstyle", "quit", 278, 102))
        .onPress = [button = Handle<QuitButton>(&quit)] {
        if (QuitButton* pressed = button.get()) pressed->QuitGame();
    };

    // A screen element in the top-right corner, a fixed size in pixels.
    SceneObject& settingObject = scene.createObject("SettingButton");
    settingObject.addComponent<AudioSource>();
    auto& setting = settingObject.addComponent<SettingButton>();
    setting.normalTexture = menuPicture("settings", 72, 72);
    setting.hoverTexture = menuPicture("settings_hover", 72, 72);
    setting.btnClick = menuClick();
    setting.opens = "Settings";
    setting.guiTexture.viewportPosition = {1.0f, 1.0f};
    setting.guiTexture.pixelInset = {-88.0f, -88.0f, 72.0f, 72.0f};
}

void placeAmbience(Scene& scene, const Vec3& focus) {
    SceneObject& music = scene.createObject("Music");
    auto& musicSource = music.addComponent<AudioSource>();
    musicSource.clip = menuMusicLoop();
    musicSource.loop = true;
    musicSource.volume = 0.5f;
    musicSource.channel = AudioChannel::music;
    music.addComponent<bgmusic>().bgmusicaud = menuMusicIntro();

    SceneObject& water = scene.createObject("Water");
    auto& waterSource = water.addComponent<AudioSource>();
    waterSource.clip = waterLoop();
    waterSource.loop = true;
    waterSource.playOnWake = true;
    waterSource.volume = 0.3f;
    waterSource.channel = AudioChannel::ambience;
    water.addComponent<waterSound>().source = &waterSource;

    // A wide triangle above the hills around the view, flown at the height the duck starts at,
    // far enough out that the circling camera never meets it.
    const float height = focus.y + 4.0f;
    auto waypoint = [&](const char* name, float x, float z) -> SceneObject& {
        SceneObject& point = scene.createObject(name);
        point.transform().setPosition({focus.x + x, height, focus.z + z});
        return point;
    };
    SceneObject& point1 = waypoint("DuckPoint1", -16.0f, 8.0f);
    SceneObject& point2 = waypoint("DuckPoint2", 14.0f, 12.0f);
    SceneObject& point3 = waypoint("DuckPoint3", 4.0f, -16.0f);
    SceneObject& duck = placeFlyingDuck(scene, "MenuDuck", {focus.x - 12.0f, height, focus.z + 9.0f});
    duck.transform().setLocalScale(Vec3(2.0f));  // seen from afar
    auto& flight = duck.addComponent<MenuDuck>();
    flight.point1 = &point1;
    flight.point2 = &point2;
    flight.point3 = &point3;
}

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
    view.addComponent<Cameramove_New>().xAngle = 1.0f;  // nearly level: half hills, half sky

    placeAmbience(scene, focus.transform().position());
    const MenuScript& menu = placeMenu(scene);

    auto& transition = scene.createObject("Transition").addComponent<Animator>();
    addCurtainStates(transition);
    placeWidgets(scene, menu, transition);
    // The bullet camera's preset switch; the menu has no bullet camera, so the F key does nothing here.
    scene.createObject("HowTo").addComponent<HowTo>();
    // Made last, so it is drawn over the whole menu.
    auto& curtain = scene.createObject("TransitionCurtain").addComponent<TransitionCurtain>();
    curtain.transition = &transition;
    curtain.curtain = menuPicture("solid", 4, 4);
    curtain.fadeSeconds = WeaponButton::kLeaveDelay;
}

}  // namespace tl
