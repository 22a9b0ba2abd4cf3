// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace melorack {

// Blocks handed from the thread that makes them to the one that takes them,
// in order. The maker waits while `mostQueued` blocks are queued, so that a
// slow taker holds back a fast maker rather than let memory grow; a taker
// that gives up drops what is queued and what comes, and the maker no longer
// waits.
template <typename Block, std::size_t mostQueued = 16>
class BlockQueue {
public:
    // Queues `block`, moving it out, once there is room: false, with `block`
    // left as it was, when the taker has given up.
    bool put(Block& block) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return abandoned_ || queued_.size() < mostQueued; });
        if (abandoned_) {
            return false;
        }
        queued_.push_back(std::move(block));
        changed_.notify_all();
        return true;
    }

    // No more blocks: the taker gets what is queued, then the end.
    void finish() {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    }

    // The taker gives up.
    void abandon() {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        queued_.clear();
        changed_.notify_all();
    }

    // The next block, waiting for it; false once finished and drained.
    bool take(Block& block) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return finished_ || !queued_.empty(); });
        if (queued_.empty()) {
            return false;
        }
        block = std::move(queued_.front());
        queued_.pop_front();
        changed_.notify_all();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> queued_;
    bool finished_ = false;
    bool abandoned_ = false;
};

}  // namespace melorack
