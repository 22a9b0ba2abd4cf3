// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "open_folders.h"

namespace melorack::walk {

// A waiter checks its condition and goes to sleep under the mutex, having
// counted itself first; whoever changes the state it waits on takes the
// mutex once before the wake-up, so that no wake-up falls between the two.
// Those that wait for a close all hear of each (they are few, and only where
// descriptors ran out); one freed room wakes one of those waiting for room,
// so that a close does not wake every worker to find one room.
void OpenFolders::wakeIfAwaited(const std::atomic<size_t>& awaiting) {
    if (awaiting.load() == 0) {
        return;
    }
    { std::lock_guard lock(mutex_); }
    if (&awaiting == &awaitingRoom_) {
        roomFreed_.notify_one();
    } else {
        changed_.notify_all();
    }
}

void OpenFolders::setThreads(size_t threads) {
    threads_.store(threads);
    wakeIfAwaited(awaitingClose_);  // fewer threads may leave none to close
}

bool OpenFolders::takeRoom() {
    for (size_t now = count_.load(); now < limit_;) {
        if (count_.compare_exchange_weak(now, now + 1)) {
            return true;
        }
    }
    std::unique_lock lock(mutex_);
    awaitingRoom_.fetch_add(1);
    idle_.fetch_add(1);
    if (awaitingClose_.load() > 0) {
        changed_.notify_all();  // one fewer thread that could close
    }
    // Room is taken under the mutex, so that one wake-up lets in no more
    // workers than there is room for.
    roomFreed_.wait(lock, [this] { return over_ || hasRoom(); });
    idle_.fetch_sub(1);
    awaitingRoom_.fetch_sub(1);
    if (over_) {
        return false;
    }
    count_.fetch_add(1);
    // Room another wake-up meant may be left over: pass it on.
    if (hasRoom() && awaitingRoom_.load() > 0) {
        roomFreed_.notify_one();
    }
    return true;
}

void OpenFolders::giveBackRoom() {
    count_.fetch_sub(1);
    wakeIfAwaited(awaitingRoom_);
}

void OpenFolders::closed() {
    closes_.fetch_add(1);
    count_.fetch_sub(1);
    wakeIfAwaited(awaitingClose_);
    wakeIfAwaited(awaitingRoom_);
}

bool OpenFolders::awaitClose(std::uint64_t seen) {
    std::unique_lock lock(mutex_);
    awaitingClose_.fetch_add(1);
    // Closes come only from threads at work; once every other one waits,
    // none will come.
    changed_.wait(lock, [&] { return over_ || closes_.load() != seen || noneCanClose(); });
    awaitingClose_.fetch_sub(1);
    return !over_ && closes_.load() != seen;
}

void OpenFolders::idleStarted() {
    idle_.fetch_add(1);
    wakeIfAwaited(awaitingClose_);
}

void OpenFolders::end() {
    {
        std::lock_guard lock(mutex_);
        over_ = true;
    }
    changed_.notify_all();
    roomFreed_.notify_all();
}

}  // namespace melorack::walk
