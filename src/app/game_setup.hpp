// What every run does before its first frame, whichever backend shows it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

/// Puts the shared game state to its program-start values, registers the
/// scenes, opens the saves (none for a replay) and echoes warnings to `err`.
void prepareEngine(Engine& engine, const Options& options, std::ostream& err);

/// Where the run keeps its settings: --config; else none for a soak; else settings.toml beside
/// --prefs; else the player's own file for a window, and none (defaults, unsaved) headless.
std::optional<std::filesystem::path> settingsPathFor(const Options& options);

/// Loads the first scene: the mission, the named scene or "Newmenu". On a bad
/// value it writes a message naming the flag to `err` and returns false.
bool startFirstScene(Engine& engine, const Options& options, std::ostream& err);

}  // namespace tl
