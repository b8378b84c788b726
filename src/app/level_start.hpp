// What a level run starts from, taken as its scene loads and put back before a replay loads it.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay_file.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// The start of a run of `scene`, taken between the scenes of its load: the old scene torn
/// down (what its onDestroy changed is part of the start) and nothing of `scene` built yet.
/// The saves, the shared state, the random numbers' state, the clocks (as the level's first
/// frame will see them) and the screen.
replay::Replay captureLevelStart(Engine& engine, const std::string& scene, uint64_t seed);

/// False, with what is wrong in `error`, when the replay names a scene that is not a level of
/// this game, shared values it does not have, or a clock that runs no physics steps.
bool checkLevelStart(Engine& engine, const replay::Replay& replay, std::string& error);

/// Puts a checked start back: called between the scenes of the replay's load, where the
/// recording took it, so nothing the old scene does as it goes can change it afterwards. The
/// saves in `engine.prefs()` are replaced by the recorded ones (the caller has made them a
/// scratch copy or never opened a file).
void applyLevelStart(Engine& engine, const replay::Replay& replay);

/// One number for the state a run ended in: scene, clocks, saves, shared state, and every live
/// object's name, activity and world pose to the bit. Equal runs give equal hashes.
uint64_t stateHash(Engine& engine);

/// Whether `scene` names a level scene of the catalogue (one with a mission HUD).
bool isLevelScene(Engine& engine, const std::string& scene);

}  // namespace tl
