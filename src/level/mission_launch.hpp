// Starting a mission the way the level-choice screens do, from a short text such as "wolf:3" or "map:12".
#pragma once

#include <optional>
#include <string_view>

namespace tl {

class GameContext;

struct MissionChoice {
    // Scoped, so its `animal` does not clash with the field of that name.
    enum class Kind { animal, map };
    Kind kind = Kind::animal;
    /// 0 stag … 5 duck, for `animal`.
    int animal = 0;
    /// 1..8 in an animal list, 1..25 on the map.
    int level = 1;
};

/// "ANIMAL:N" with a lower-case animal word and N 1..8, or "map:N" with N
/// 1..25, plain decimal without sign or leading zeros. Anything else gives nothing.
std::optional<MissionChoice> parseMissionChoice(std::string_view text);

/// The accepted forms, for an error message.
const char* missionChoiceForms();

/// Writes what the level button of the choice writes (for an animal level,
/// after clearing every animal level flag as the level list does when it
/// opens; for a map level, with the map scene's default time limit), sets
/// the match state and the kill target, and asks for the mission's scene to
/// load at the end of the frame. A choice outside the catalogue does nothing.
void launchMission(GameContext& engine, const MissionChoice& choice);

}  // namespace tl
