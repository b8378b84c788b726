// Where replays are kept: a file the command line names, and the folder of the last runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/replay_file.hpp"

namespace tl {

/// How many runs the replay folder keeps; the oldest go first.
inline constexpr std::size_t kKeptReplays = 20;

/// $XDG_STATE_HOME/timberline/replays, or ~/.local/state/timberline/replays when
/// XDG_STATE_HOME is unset, empty or not absolute (the user database's home without HOME).
std::filesystem::path defaultReplayFolder();

/// Writes `replay` to `path` (a temporary file beside it, renamed over it). False with why in `error`.
bool writeReplayFile(const std::filesystem::path& path, const replay::Replay& replay, std::string& error);

/// Adds `replay` to `folder` (made when missing) as "<UTC time>-<scene>.tlreplay" and removes the
/// oldest replays beyond kKeptReplays; only files of that form are ever removed. Returns the
/// file written, or an empty path with why in `error`.
std::filesystem::path keepReplay(const std::filesystem::path& folder, const replay::Replay& replay, std::string& error);

}  // namespace tl
