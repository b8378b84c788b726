// "LevelMap": one dressed SelectLevelScript; the map pictures cover the whole screen, so nothing else is placed.
#include "scenes/level_map_scene.hpp"

#include "assets/synth_sound.hpp"
#include "core/mission_catalogue.hpp"
#include "frontend/map_screen.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/screen_art.hpp"

namespace tl {

// Dresses a single SelectLevelScript with all it needs to show the level map: click sound, time
// limits, pictures and text styles. The script and its AudioSource share one object. Everything is
// assigned once while the scene is built, and two loops over kMapLevelCount keep the time limits
// and the marker styles in step with the number of levels.
void buildLevelMap(Scene& scene) {
    SceneObject& holder = scene.createObject("LevelMap");
    holder.addComponent<AudioSource>();
    auto& map = holder.addComponent<SelectLevelScript>();
    map.btnaudio = synthSound("menu_click", 0.05f, 880.0f);
    // Appended in level order, so level 1 sits at index 0 and level n at n - 1, the same offset
    // the marker styles use below.
    for (int level = 1; level <= kMapLevelCount; ++level) map.LevelTime.push_back(defaultMapLevelTime(level));

    map.map1 = uiPicture("map_1", 1024, 768);
    map.map2 = uiPicture("map_2", 1024, 768);
    map.map3 = uiPicture("map_3", 1024, 768);
    map.map4 = uiPicture("map_4", 1024, 768);
    map.lvldestex = uiPicture("map_description", 1024, 768);
    map.warningpopup = uiPicture("popup", 450, 300);
    map.success = uiPicture("banner_unlocked", 300, 40);
    map.warningpanel = uiPicture("warning_panel", 929, 460);
    map.markerlock = uiPicture("marker_lock", 26, 26);

    map.menustyle = pictureButton("menustyle", "back_small", 91, 78);
    map.closestyle = pictureButton("closestyle", "close", 74, 78);
    map.playstyle = pictureButton("playstyle", "play", 220, 70);
    map.buytyle = pictureButton("buytyle", "buy_level", 220, 70);
    // Adjustments to a style follow its creation, because the assignment replaces the whole style
    // and would discard anything set earlier.
    map.buytyle.fontSize = 30;
    map.headlinestyle = textStyle("headlinestyle", 44, TextAnchor::middleCenter);
    map.Labelstyle = textStyle("Labelstyle", 26, TextAnchor::middleLeft);
    map.rewardstyle = textStyle("rewardstyle", 22, TextAnchor::middleLeft);
    map.rewardstyle.textColor = kOrange;
    map.coinstyle = textStyle("coinstyle", 24, TextAnchor::middleCenter);
    map.coinstyle.normalBackground = uiPicture("cash_badge", 158, 36);
    map.warningstyle = textStyle("warningstyle", 22, TextAnchor::middleCenter);
    map.warningtextstyle = textStyle("warningtextstyle", 28, TextAnchor::middleLeft);
    // Every level has its own style object, though all use the same picture, so one marker can be
    // changed without touching the others. The levelstyle array needs at least kMapLevelCount
    // entries, as the index is not checked.
    for (int level = 1; level <= kMapLevelCount; ++level) {
        GuiStyle& marker = map.levelstyle[static_cast<size_t>(level - 1)];
        marker = pictureButton("levelstyle" + std::to_string(level), "map_marker", 72, 98);
        marker.fontSize = 22;
        marker.textColor = {0.13f, 0.2f, 0.15f, 1.0f};
    }
}

}  // namespace tl
