// Watching a replay over the frame loop: flat out headless, in real time in a window with pause, speed and a free camera.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/frame_loop.hpp"
#include "app/replay_file.hpp"
#include "app/replay_player.hpp"

namespace tl {

struct ReplayControls {
    /// 0.25 to 4 times real time, in a window; a headless replay runs as fast as it can.
    double speed = 1.0;
    bool startPaused = false;
    /// 1-based: play from a second before this shot (the frames before run unseen), following its round.
    std::optional<int> shot;
    /// Names the replay in messages: its file, or "watch again".
    std::string source = "watch again";
};

/// The speeds a window steps through with the up and down arrows.
inline constexpr double kMinReplaySpeed = 0.25;
inline constexpr double kMaxReplaySpeed = 4.0;

/// Reads and checks a replay file. On a fault writes one line naming the file and what is
/// wrong to `err` and returns exit code 2.
std::optional<int> readReplayFile(const std::string& path, replay::Replay& replay, std::ostream& err);

/// The replay's header and its shots, one a line, for `--replay-list`.
void listReplay(const replay::Replay& replay, std::ostream& out);

/// Plays `player` (started) to its end, or until the window closes or escape stops it (the rest
/// then runs unseen, so the game goes on from where the run ended). In a window: space pauses,
/// the up and down arrows double and halve the speed, the right arrow steps one frame while
/// paused, c changes the view: the game's, a free camera a drag orbits round the player, and
/// one that follows each round fired at a quarter of the speed. With `shot` the frames before
/// a second ahead of it run unseen and the view follows that round.
/// Returns 0, or 2 when the replay asks for something this game's scene does not have.
int playReplay(FrameLoop& loop, ReplayPlayer& player, const ReplayControls& controls, std::ostream& err);

/// After a replay: one line saying whether it ended in the state the run ended in. False when not.
bool reportReplayEnd(const ReplayPlayer& player, std::ostream& err);

}  // namespace tl
