#include "platform/memory_use.h"

#include <malloc.h>

namespace melorack {

// The C library raises its threshold for mapping blocks of their own each
// time such a block is freed, after which big blocks come from its heaps and
// stay there once freed. A fixed threshold keeps them mapped, and unmapped
// when freed.
void returnLargeBlocksWhenFreed() {
    constexpr int mappedFrom = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
    mallopt(M_TRIM_THRESHOLD, 4 * mappedFrom);
}

}  // namespace melorack
