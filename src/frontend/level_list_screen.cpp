// LevelListScreen: the level buttons, their launch and the way back.
#include "frontend/level_list_screen.hpp"

#include <string>

#include "core/mission_catalogue.hpp"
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

constexpr std::string_view kAnimalTitles[kAnimalCount] = {"STAG", "RABBIT", "WOLF", "BOAR", "EAGLE", "DUCK"};
constexpr float kButtonSize = 120.0f;

std::string caption(const AnimalMission& mission) {
    std::string text = "Hunt ";
    text += std::to_string(mission.target);
    text += " in ";
    text += std::to_string(mission.timeLimit);
    text += " s";
    return text;
}

}  // namespace

// Open and locked buttons share the locked buttons' 120 × 120 places. Open buttons once had
// 50 × 50 places of their own, 30 units left of and about 100 below the locked ones, so a list
// with both kinds looked scattered and its open levels were the smallest targets on the screen;
// the duck's level 7, which alone had a larger place, now sits where the others do.
Rect LevelListScreen::levelButtonRect(int level) {
    constexpr float W = kDesignWidth;
    constexpr float H = kDesignHeight;
    // The columns of levels 1–2, 3–4, 5–6 and 7–8.
    constexpr float kColumns[4] = {80.0f, W / 2 - 185.0f, W / 2 + 55.0f, W / 2 + 300.0f};
    const int column = (level - 1) / 2;
    const bool top = (level - 1) % 2 == 0;
    if (column < 0 || column > 3) return {};
    return {kColumns[column], top ? H / 2 - 120.0f : H / 2 + 110.0f, kButtonSize, kButtonSize};
}

void LevelListScreen::onStart() { completedlevels = prefs().getInt(keys::completionKey(animal_)); }

void LevelListScreen::onUpdate() {
    // The desktop's back key does what the back button does.
    if (input().keyPressed(Key::escape)) back();
}

void LevelListScreen::onGui() {
    Gui& g = gui();
    const DesignSpace space(g, originalWidth, originalHeight);
    scale = space.scale();
    drawPictures();
    g.label({originalWidth - 160.0f, 60.0f, 158.0f, 36.0f}, std::to_string(prefs().getInt(keys::earnings)), coinstyle);

    for (int level = 1; level <= kLevelsPerAnimal; ++level) {
        const Rect rect = levelButtonRect(level);
        if (!animalLevelOpen(completedlevels, level)) {
            g.button(rect, lockedstyle);
            continue;
        }
        if (g.button(rect, std::to_string(level), levelstyle[static_cast<size_t>(level - 1)])) launch(level);
        if (const AnimalMission* mission = animalMission(animal_, level)) {
            g.label({rect.x - 20, rect.yMax() + 2, rect.width + 40, 26}, caption(*mission), captionstyle);
        }
    }
    if (g.button(kBackButton, menustyle)) back();
}

void LevelListScreen::drawPictures() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    g.drawTexture({0, 0, W, H}, map1);
    g.drawTexture({0, 0, 500, 125}, pellume);
    g.label({40, 20, 420, 80}, kAnimalTitles[animalIndex(animal_)], titlestyle);
    g.drawTexture({W / 2 - 400, 120, 800, 80}, labelBG);
    g.label({W / 2 - 400, 120, 800, 80}, "Select Level", titlestyle);
    g.drawTexture({W - 260, 50, 80, 75}, cashtexture);
    g.drawTexture({40, H / 2 - 160, 935, 440}, levels);
}

void LevelListScreen::launch(int level) {
    if (effectsOn(prefs())) click();
    const AnimalMission* mission = confirmAnimalMission(prefs(), animal_, level);
    if (!mission) return;
    app().startBusyIndicator(BusyIndicatorStyle::small);
    startRoutine(levelRoutine(std::string(mission->scene)));
}

void LevelListScreen::back() {
    if (!effectsOn(prefs())) app().startBusyIndicator(BusyIndicatorStyle::small);
    startRoutine(backRoutine());
}

void LevelListScreen::click() {
    if (AudioSource* source = object().getComponent<AudioSource>(); source && btnaudio) source->playOneShot(btnaudio);
}

// The routines click whatever "FX" holds: with effects on a launch clicks twice at once.
Routine LevelListScreen::levelRoutine(std::string sceneName) {
    click();
    co_await wait(launchDelay_);
    context().loadScene(sceneName);
}

Routine LevelListScreen::backRoutine() {
    click();
    co_await wait(backDelay_);
    app().startBusyIndicator(BusyIndicatorStyle::small);
    context().loadScene("NewAnimal");
}

}  // namespace tl
