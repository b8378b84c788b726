// The allocator's arena limit for the desktop game.
#include "platform/backend/desktop/heap_policy.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tl {

void shareHeapArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kHeapArenas);
#endif
}

}  // namespace tl
