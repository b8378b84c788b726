// Flag hand-over and match state of a confirmed level.
#include "core/mission_choice.hpp"

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/prefs/prefs.hpp"

namespace tl {

// Turns a confirmed level into preference flags and shared match values for the scene that is
// loaded next. Both functions look the mission up first and return null before any write, so a bad
// level leaves flags and state as they were. Flags are written next, then the statics, and the
// returned record tells the caller which scene to load.
const AnimalMission* confirmAnimalMission(Prefs& prefs, Animal animal, int level) {
    const AnimalMission* mission = animalMission(animal, level);
    if (!mission) return nullptr;
    for (int other = 1; other <= kLevelsPerAnimal; ++other) {
        prefs.setInt(keys::animalLevelFlag(animal, other), other == level ? keys::kOn : 0);
    }
    for (std::string_view flag : mission->otherFlagsCleared) prefs.setInt(flag, 0);
    // Raises only: a stored 8 survives a raise to 7.
    if (mission->completionRaise > 0) raiseTo(prefs, keys::completionKey(animal), mission->completionRaise);

    DragonCounterState::totalanimals = mission->target;
    GUI_ControllerState::time_Limit = mission->timeLimit;
    GUI_ControllerState::hint = std::string(mission->hint);
    // Marks a list mission; raiseMapProgress() does nothing when given 0.
    GUI_ControllerState::maplevel = 0;
    return mission;
}

const MapMission* confirmMapMission(Prefs& prefs, int level, int timeLimit) {
    const MapMission* mission = mapMission(level);
    if (!mission) return nullptr;
    for (std::string_view flag : keys::mapFlagGroup(mission->flagGroup)) {
        prefs.setInt(flag, flag == mission->flag ? keys::kOn : 0);
    }

    GUI_ControllerState::adcount = 0;
    GUI_ControllerState::time_Limit = timeLimit;
    GUI_ControllerState::Reward = mission->reward;
    GUI_ControllerState::hint = std::string(mission->hint);
    DragonCounterState::totalanimals = mission->target;
    GUI_ControllerState::maplevel = level;
    return mission;
}

}  // namespace tl
