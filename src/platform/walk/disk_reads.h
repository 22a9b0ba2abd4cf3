// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <utility>

namespace melorack::walk {

// Whether a walk's folders come from the disk rather than from memory, as on
// a first run after a boot: told once half the reads of some reading thread's
// run of reads waited for the disk. A few folders of a warm tree that the
// system's reclaim has pushed out of memory do not tell it: more readers help
// only where the disk is what the walk waits for.
class DiskReads {
public:
    // `onFirst` is called on the thread of that read; set before any read.
    void whenFirstSeen(std::function<void()> onFirst) { onFirst_ = std::move(onFirst); }

    bool seen() const { return seen_.load(std::memory_order_relaxed); }

    // The reads of a thread's run that tell, and how many of them must have
    // waited for the disk.
    static constexpr int readsInARun = 16;
    static constexpr int diskReadsInARun = readsInARun / 2;

    // One reading thread's reads, on that thread: a read that took long and
    // made the thread read blocks from a device (its ru_inblock grew) came
    // from the disk. A read from memory is much quicker, so it costs no
    // system call to tell; and one that took long as the thread was put off
    // the processor read no blocks.
    class Watch {
    public:
        explicit Watch(DiskReads& reads);

        // After a read that began at `began`.
        void readEnded(std::chrono::steady_clock::time_point began);

    private:
        DiskReads& reads_;
        long blocksIn_;
        int readsInRun_ = 0;
        int diskReadsInRun_ = 0;
    };

private:
    void note() {
        if (!seen_.exchange(true) && onFirst_) {
            onFirst_();
        }
    }

    std::function<void()> onFirst_;
    std::atomic<bool> seen_{false};
};

}  // namespace melorack::walk
