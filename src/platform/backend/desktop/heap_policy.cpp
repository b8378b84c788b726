// The allocator's arena limit and large-block threshold for the desktop game.
#include "platform/backend/desktop/heap_policy.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tl {

void keepFreedMemoryReturned() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kHeapArenas);
    // A fixed threshold: glibc would otherwise raise it to the largest block freed so far.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom));
#endif
}

}  // namespace tl
