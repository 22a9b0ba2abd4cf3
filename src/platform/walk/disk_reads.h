#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <utility>

namespace melorack::walk {

// Whether a walk's folders come from the disk rather than from memory, as on
// a first run after a boot: told by the first read that waited for the disk.
class DiskReads {
public:
    // `onFirst` is called on the thread of that read; set before any read.
    void whenFirstSeen(std::function<void()> onFirst) { onFirst_ = std::move(onFirst); }

    bool seen() const { return seen_.load(std::memory_order_relaxed); }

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
