// SelectLevelScript: one GUI pass draws the map, then whichever popup is open; purchases and launches act in the pass.
#include "frontend/map_screen.hpp"

#include <string>

#include "core/mission_choice.hpp"
#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/app/app_services.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {

constexpr float W = SelectLevelScript::kDesignWidth;
constexpr float H = SelectLevelScript::kDesignHeight;

struct MarkerPlace {
    float x;
    float y;
};

// Seven markers sit 2 to 28 units off their first places (4 up, 5 left, 6 down, 9 and 20 right,
// 23 and 25 down): there markers 2 and 4, 5 and 21, 6 and 19, 8 and 9, 19 and 20, 21 and 23, 24
// and 25 overlapped, and a tap in the shared strip could only ever reach one of the two.
constexpr MarkerPlace kMarkers[kMapLevelCount] = {
    {20, H / 2 - 200},          {100, H / 2 - 120},         {80, H / 2 - 20},           {W / 2 - 350, H / 2 - 218},
    {170, H / 2 - 20},          {W / 2 - 240, H / 2 - 102}, {W / 2 + 50, H / 2 - 195},  {W / 2 + 70, H / 2 - 70},
    {W / 2 + 142, H / 2 - 130}, {W / 2 + 175, H / 2 - 230}, {W / 2 + 250, H / 2 - 120}, {W / 2 + 300, H / 2 - 250},
    {W / 2 + 340, H / 2 - 100}, {W / 2 + 410, H / 2 - 210}, {W / 2 + 435, H / 2 - 90},  {W / 2 - 275, H / 2 - 280},
    {W / 2 - 180, H / 2 - 320}, {W / 2 - 100, H / 2 - 300}, {W / 2 - 200, H / 2 - 200}, {W / 2 - 128, H / 2 - 200},
    {W / 2 - 270, H / 2 + 45},  {W / 2 - 300, H / 2 + 140}, {W / 2 - 220, H / 2 + 138}, {W / 2 - 150, H / 2 + 140},
    {W / 2 - 190, H / 2 + 236},
};

constexpr int kLastLargeMarker = 20;

// The Buy button's text, a space and the price. Appended, not " " + …, which trips a false
// -Wrestrict in g++ 12 for a one-character literal.
std::string buyText(int price) {
    std::string text(1, ' ');
    text += std::to_string(price);
    return text;
}
constexpr int kSmallBusyLevel = 8;

}  // namespace

Rect SelectLevelScript::markerRect(int level) {
    if (level < 1 || level > kMapLevelCount) return {};
    const MarkerPlace& place = kMarkers[level - 1];
    if (level <= kLastLargeMarker) return {place.x, place.y, 72.0f, 98.0f};
    return {place.x, place.y, 67.0f, 93.0f};
}

void SelectLevelScript::onStart() {
    // The menu's map button skips the animal choice, where a new player gets the first rifle;
    // without it the first level would start with empty hands.
    seedWeapon(prefs());
    // A level flag left at 1 by an animal's list would set a map level's scene up as that
    // list's level (other animals, another stand) and unlock that list on a win; the map
    // clears them as the list screen does.
    clearAnimalLevelFlags(prefs());
    completedlevels = prefs().getInt(keys::lastLevel);
    leveldes = buypopup = coinbox = false;
    levelchoose = 0;
}

void SelectLevelScript::onUpdate() {
    // The desktop's back key closes the open popup, or leaves the map from the grid.
    if (!input().keyPressed(Key::escape)) return;
    if (coinbox) {
        coinbox = leveldes = false;
    } else if (leveldes) {
        leveldes = false;
    } else if (!buypopup) {
        leaveToMenu();
    }
}

void SelectLevelScript::onGui() {
    Gui& g = gui();
    const DesignSpace space(g, originalWidth, originalHeight);
    scale = space.scale();
    g.drawTexture({0, 0, W, H}, background());
    g.label({W - 210, 25, 158, 36}, std::to_string(prefs().getInt(keys::earnings)), coinstyle);
    if (!leveldes && !buypopup) drawGrid();
    if (leveldes && !coinbox) drawDescription();
    if (coinbox) drawCashWarning();
    if (buypopup) drawUnlockSuccess();
}

const TextureRef& SelectLevelScript::background() const {
    if (completedlevels < 7) return map1;
    if (completedlevels <= 16) return map2;
    if (completedlevels <= 21) return map3;
    return map4;
}

void SelectLevelScript::drawGrid() {
    Gui& g = gui();
    coinbox = false;
    g.label({W / 2 - 200, 5, 300, 80}, "Select Level", headlinestyle);
    for (int level = 1; level <= kMapLevelCount; ++level) {
        if (!mapMarkerShown(completedlevels, level)) continue;
        const Rect marker = markerRect(level);
        if (g.button(marker, std::to_string(level), levelstyle[static_cast<size_t>(level - 1)])) {
            leveldes = true;
            levelchoose = level;
        }
        if (!bought(level)) g.drawTexture({marker.xMax() - 26, marker.y + 14, 26, 26}, markerlock);
    }
    if (g.button(kBackButton, menustyle)) leaveToMenu();
}

void SelectLevelScript::drawDescription() {
    const MapMission* mission = mapMission(levelchoose);
    if (!mission) return;
    Gui& g = gui();
    const int k = mission->level;
    g.drawTexture({0, 0, W, H}, lvldestex);
    g.label({W / 2 - 220, H / 2 - 180, 300, 100}, "Level " + std::to_string(k), headlinestyle);
    if (g.button(kBackButton, menustyle)) leveldes = false;

    g.label({80, H / 2 - 80, 600, 100}, mission->description, Labelstyle);
    const bool wideLine = k <= 2 || k >= 19;
    g.label({80, H / 2 - 40, wideLine ? 740.0f : 600.0f, 100}, "Complete in time to get more reward.", Labelstyle);
    g.label({80, H / 2, 600, 100}, "Reward : " + std::to_string(mission->reward) + ".", Labelstyle);

    g.label({W - 135, H / 2 - 170, 130, 20}, std::to_string(mission->target), rewardstyle);
    g.label({W - 135, H / 2 - 137, 130, 20}, "$ " + std::to_string(mission->reward), rewardstyle);
    g.label({W - 135, H / 2 - 102, 130, 20}, "00 : " + std::to_string(timeLimit(k)), rewardstyle);

    if (bought(k)) {
        if (g.button(kActionButton, playstyle)) launch(*mission);
    } else if (g.button(kActionButton, buyText(mission->price), buytyle)) {
        tryPurchase(*mission);
    }
}

void SelectLevelScript::drawCashWarning() {
    Gui& g = gui();
    g.drawTexture({W / 2 - 464.5f, H / 2 - 230, 929, 460}, warningpanel);
    g.label({145, H / 2 - 90, 300, 100}, "You have insufficent cash.", warningtextstyle);
    g.label({145, H / 2 - 40, 300, 100}, "Hunt more animals to earn cash.", warningtextstyle);
    if (g.button(kCloseButton, closestyle)) coinbox = leveldes = false;
}

void SelectLevelScript::drawUnlockSuccess() {
    Gui& g = gui();
    leveldes = false;
    g.drawTexture({W / 2 - 225, H / 2 - 150, 450, 300}, warningpopup);
    g.drawTexture({W / 2 - 160, H / 2 - 140, 300, 40}, success);
    g.label({W / 2 - 175, H / 2 - 70, 300, 100}, "Level unlocked successfully.", warningstyle);
    g.label({W / 2 - 175, H / 2 - 30, 300, 100}, "Play previous Levels to ", warningstyle);
    g.label({W / 2 - 175, H / 2 - 10, 300, 100}, "earn more cash.", warningstyle);
}

void SelectLevelScript::tryPurchase(const MapMission& mission) {
    coin = prefs().getInt(keys::earnings);
    if (!purchaseMapLevel(prefs(), mission.level, mission.price)) {
        coinbox = true;
        return;
    }
    coin = prefs().getInt(keys::earnings);
    buypopup = true;
    invokeAfter(kSuccessSeconds, [this] {
        buypopup = false;
        leveldes = true;
    });
}

void SelectLevelScript::launch(const MapMission& mission) {
    app().startBusyIndicator(mission.level == kSmallBusyLevel ? BusyIndicatorStyle::small : BusyIndicatorStyle::large);
    confirmMapMission(prefs(), mission.level, timeLimit(mission.level));
    context().loadScene(mission.scene);
}

void SelectLevelScript::leaveToMenu() {
    if (effectsOn(prefs())) {
        startRoutine(menuSoundRoutine());
        return;
    }
    app().startBusyIndicator(BusyIndicatorStyle::large);
    context().loadScene("Newmenu");
}

bool SelectLevelScript::bought(int level) const {
    return level == 1 || prefs().getInt(keys::mapPurchaseKey(level)) == keys::kOn;
}

int SelectLevelScript::timeLimit(int level) const {
    const size_t index = static_cast<size_t>(level - 1);
    return index < LevelTime.size() ? LevelTime[index] : 0;
}

Routine SelectLevelScript::menuSoundRoutine() {
    if (AudioSource* source = object().getComponent<AudioSource>(); source && btnaudio) source->playOneShot(btnaudio);
    co_await wait(1.0f);
    app().startBusyIndicator(BusyIndicatorStyle::large);
    context().loadScene("Newmenu");
}

}  // namespace tl
