// Mission choice text and the launch of a chosen mission.
#include "level/mission_launch.hpp"

#include <charconv>

#include "core/mission_catalogue.hpp"
#include "core/mission_choice.hpp"
#include "core/progress.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Plain decimal 1..max: no sign, no leading zero, nothing after the digits (a '-' fails the range).
std::optional<int> levelNumber(std::string_view text, int max) {
    if (text.empty() || text.front() == '0') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > max) return std::nullopt;
    return value;
}

}  // namespace

std::optional<MissionChoice> parseMissionChoice(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view word = text.substr(0, colon);
    const std::string_view number = text.substr(colon + 1);

    if (word == "map") {
        const auto level = levelNumber(number, kMapLevelCount);
        if (!level) return std::nullopt;
        return MissionChoice{MissionChoice::Kind::map, 0, *level};
    }
    const auto animal = animalFromName(word);
    if (!animal) return std::nullopt;
    const auto level = levelNumber(number, kLevelsPerAnimal);
    if (!level) return std::nullopt;
    return MissionChoice{MissionChoice::Kind::animal, animalIndex(*animal), *level};
}

const char* missionChoiceForms() {
    return "ANIMAL:N with ANIMAL one of stag, rabbit, wolf, boar, eagle, duck and N 1-8, or map:N with N 1-25";
}

void launchMission(GameContext& engine, const MissionChoice& choice) {
    Prefs& prefs = engine.prefs();
    // Every way to a level choice passes a screen that hands a new player the first rifle.
    seedWeapon(prefs);
    std::string_view sceneName;
    if (choice.kind == MissionChoice::Kind::map) {
        clearAnimalLevelFlags(prefs);
        if (const MapMission* mission = confirmMapMission(prefs, choice.level, defaultMapLevelTime(choice.level))) {
            sceneName = mission->scene;
        }
    } else if (const auto animal = animalFromIndex(choice.animal)) {
        if (animalMission(*animal, choice.level)) {
            clearAnimalLevelFlags(prefs);
            sceneName = confirmAnimalMission(prefs, *animal, choice.level)->scene;
        }
    }
    if (!sceneName.empty()) engine.loadScene(sceneName);
}

}  // namespace tl
