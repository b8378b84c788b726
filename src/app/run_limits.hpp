// How long a run may be asked to last, shared by the command line and the script language.
#pragma once

namespace tl {

/// The longest span --seconds, --soak and a script's `wait` or `drag` may ask for, in seconds
/// (about eleven days of game time; far enough for any run, near enough to count frames exactly).
inline constexpr double kMaxRunSeconds = 1e6;
/// The most frames --frames may ask for: the longest span at the highest frame rate.
inline constexpr long kMaxRunFrames = 1'000'000'000;

}  // namespace tl
