// What a level run starts from, taken as its scene loads and put back before a replay loads it.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay_file.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// The start of a run of `scene`, taken as its load begins: the saves, the shared state, the
/// random numbers' state, the clocks (as the level's first frame will see them) and the screen.
replay::Replay captureLevelStart(Engine& engine, const std::string& scene, uint64_t seed);

/// Puts a captured start back and loads its scene now (outside a frame), with the saves in
/// `engine.prefs()` replaced by the recorded ones (the caller has made them a scratch copy or
/// never opened a file). False, with what is wrong in `error`, when the replay names a scene
/// that is not a level of this game or shared values it does not have; nothing is changed then.
bool restoreLevelStart(Engine& engine, const replay::Replay& replay, std::string& error);

/// One number for the state a run ended in: scene, clocks, saves, shared state, and every live
/// object's name, activity and world pose to the bit. Equal runs give equal hashes.
uint64_t stateHash(Engine& engine);

/// Whether `scene` names a level scene of the catalogue (one with a mission HUD).
bool isLevelScene(Engine& engine, const std::string& scene);

}  // namespace tl
