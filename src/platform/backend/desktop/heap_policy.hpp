// How the C library's allocator keeps memory for a game in a window.
#pragma once

namespace tl {

/// The most malloc arenas the program's threads share (see shareHeapArenas).
inline constexpr int kHeapArenas = 2;

/// Has the program's threads allocate from at most kHeapArenas arenas. Left alone, glibc gives each new thread that
/// allocates an arena of its own, which keeps what the thread freed: the thread that builds the
/// first scene beside the window, the picture decoders and the driver's and sound mixer's threads
/// would each hold a few megabytes for the rest of the run. Call before those threads start;
/// does nothing where the C library is not glibc.
void shareHeapArenas();

}  // namespace tl
