// How the C library's allocator keeps memory for a game in a window.
#pragma once

#include <cstddef>

namespace tl {

/// The most malloc arenas the program's threads share.
inline constexpr int kHeapArenas = 2;
/// Blocks of this size or more get pages of their own, handed back to the system when freed.
/// Below it stay the driver's per-frame blocks (64 KB of binned triangles, instance data), which
/// would otherwise be mapped and unmapped every frame: at 64 KB the level's frame rate drops.
inline constexpr std::size_t kOwnPagesFrom = 256 * 1024;

/// Keeps freed memory from staying resident. Left alone, glibc gives each new thread that
/// allocates an arena of its own, which keeps what the thread freed (the thread that builds the
/// first scene beside the window, the picture decoders, the driver's and the sound mixer's
/// threads); and once a large block is freed it serves blocks up to that size from the heap,
/// whose freed middle stays resident: loading a level frees many (decoded pictures, meshes
/// before upload, the driver's compile buffers), so the peak keeps them all. Call before those
/// threads start; does nothing where the C library is not glibc.
void keepFreedMemoryReturned();

}  // namespace tl
