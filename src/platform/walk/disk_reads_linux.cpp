// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "disk_reads.h"

#include <sys/resource.h>

namespace melorack::walk {

namespace {

// Folders read from memory take a few microseconds; from a disk, tens at
// least.
constexpr std::chrono::microseconds quickestDiskRead{20};

// The blocks this thread has read from devices so far.
long blocksReadByThread() {
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_inblock : 0;
}

}  // namespace

DiskReads::Watch::Watch(DiskReads& reads) : reads_(reads), blocksIn_(blocksReadByThread()) {}

void DiskReads::Watch::readEnded(std::chrono::steady_clock::time_point began) {
    if (reads_.seen()) {
        return;
    }
    if (std::chrono::steady_clock::now() - began >= quickestDiskRead) {
        const long blocksIn = blocksReadByThread();
        diskReadsInRun_ += blocksIn > blocksIn_ ? 1 : 0;
        blocksIn_ = blocksIn;
    }
    if (++readsInRun_ < readsInARun) {
        return;
    }
    if (diskReadsInRun_ >= diskReadsInARun) {
        reads_.note();
    }
    readsInRun_ = 0;
    diskReadsInRun_ = 0;
}

}  // namespace melorack::walk
