// "LevelSelection": the hills behind, the dispatcher and the six dressed level lists.
#include "scenes/level_selection_scene.hpp"

#include "assets/synth_sound.hpp"
#include "frontend/level_list_animal_screens.hpp"
#include "frontend/level_list_dispatcher.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "rig/orbit_camera.hpp"
#include "scenes/outdoor_backdrop.hpp"
#include "scenes/screen_art.hpp"

namespace tl {

namespace {

// Assembles the level choice screen from a slowly circled backdrop, a camera with its focus, and
// six level lists. Each list is its own object with an audio source and a screen component, and
// dress gives all six the same look. The LevelsChoice component receives a handle to every list,
// and only the stag's list starts active.
void dress(LevelListScreen& screen) {
    screen.btnaudio = synthSound("menu_click", 0.05f, 880.0f);
    screen.map1 = uiPicture("levels_shade", 1024, 768);
    screen.pellume = uiPicture("header_plate", 500, 125);
    screen.labelBG = uiPicture("banner", 800, 80);
    screen.cashtexture = uiPicture("cash", 80, 75);
    screen.levels = uiPicture("levels_panel", 935, 440);
    screen.menustyle = pictureButton("menustyle", "back", 150, 80);
    screen.coinstyle = textStyle("coinstyle", 30, TextAnchor::middleLeft);
    for (int level = 1; level <= kLevelsPerAnimal; ++level) {
        // Levels count from 1 but the array from 0, so level 1 fills slot 0.
        GuiStyle& style = screen.levelstyle[static_cast<size_t>(level - 1)];
        style = pictureButton("levelstyle" + std::to_string(level), "level_open", 120, 120);
        style.fontSize = 48;
    }
    screen.lockedstyle = pictureButton("lockedstyle", "level_locked", 120, 120);
    screen.titlestyle = textStyle("titlestyle", 36, TextAnchor::middleCenter);
    screen.captionstyle = textStyle("captionstyle", 18, TextAnchor::middleCenter);
}

// Screen must derive from LevelListScreen, since dress takes it by that base. The holder gets its
// active state last, once both components are on it and the screen is dressed.
template <class Screen>
SceneObject& addList(Scene& scene, const char* name, bool active) {
    SceneObject& holder = scene.createObject(name);
    holder.addComponent<AudioSource>();
    dress(holder.addComponent<Screen>());
    holder.setActive(active);
    return holder;
}

}  // namespace

void buildLevelSelection(Scene& scene) {
    // The hills of the menu, circled slowly behind the list.
    const Backdrop backdrop = placeOutdoorBackdrop(scene, SkyLook::day, 11);
    auto& focus = scene.createObject("ListFocus");
    // The tag is the camera component's own constant, so the two names cannot drift apart.
    focus.setTag(Cameramove_New::kTargetTag);
    focus.transform().setPosition(groundPoint(backdrop, 0.0f, 0.0f) + Vec3(0.0f, 3.0f, 0.0f));
    auto& view = scene.createObject("ListCamera");
    view.setTag("MainCamera");
    view.addComponent<Camera>().fieldOfView = 55.0f;
    view.addComponent<Cameramove_New>().xAngle = 8.0f;

    // This reference is kept while addList creates six more objects, so it has to stay valid as
    // the scene grows.
    auto& choice = scene.createObject("LevelsChoice").addComponent<LevelsChoice>();
    choice.staglevel = &addList<StagLevelSelection>(scene, "StagLevels", true);
    choice.rabbitlevel = &addList<RabbitLevelSelection>(scene, "RabbitLevels", false);
    choice.wolflevel = &addList<WolfLevelSelection>(scene, "WolfLevels", false);
    choice.boarlevel = &addList<BoarLevelSelection>(scene, "BoarLevels", false);
    choice.eaglelevel = &addList<EagleLevelSelection>(scene, "EagleLevels", false);
    choice.ducklevel = &addList<DuckLevelSelection>(scene, "DuckLevels", false);
}

}  // namespace tl
