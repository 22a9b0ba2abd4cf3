// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory_use.h"

#include <malloc.h>

namespace melorack {

// The C library raises its threshold for mapping blocks of their own each
// time such a block is freed, after which big blocks come from its heaps and
// stay there once freed. A fixed threshold keeps the blocks of a big song
// list mapped, and unmapped when freed, while the many smaller buffers of a
// run stay in the heaps for the next one: mapping and unmapping those each
// time costs more than the run itself on a machine with few cores.
void returnLargeBlocksWhenFreed() {
    constexpr int mappedFrom = 4 * 1024 * 1024;
    constexpr int keptFree = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
    mallopt(M_TRIM_THRESHOLD, keptFree);
}

void returnFreedMemory() {
    malloc_trim(0);
}

}  // namespace melorack
