// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace melorack::walk {

// The folders the walk holds open, and whether its threads are at work. The
// workers keep the open folders within what the descriptor limit leaves; a
// reader whose open fails for want of descriptors waits here until one of the
// walk's own folders closes, while another thread of the walk may still close
// one.
class OpenFolders {
public:
    explicit OpenFolders(size_t limit) : limit_(limit) {}

    // How many threads walk: the workers and the writer. Set before a new
    // worker starts, and lowered when it could not.
    void setThreads(size_t threads);

    // Takes room for one more open folder, waiting until there is some;
    // false once the walk is over. The workers open only so.
    bool takeRoom();
    // Gives back room taken for an open that did not happen.
    void giveBackRoom();
    // An open made without taking room first: the writer's, which must not
    // wait for the workers.
    void opened() { count_.fetch_add(1); }
    void closed();

    // Whether there is room for one more open folder now.
    bool hasRoom() const { return count_.load() < limit_; }

    // How many of the walk's folders have closed so far.
    std::uint64_t closes() const { return closes_.load(); }
    // Waits for a close after `seen` closes: true when one came, false when
    // none can come (every other thread of the walk waits) or the walk is
    // over.
    bool awaitClose(std::uint64_t seen);

    // A thread of the walk waits for work or for a folder another reads, so
    // closes nothing meanwhile.
    void idleStarted();
    void idleEnded() { idle_.fetch_sub(1); }

    // Ends every wait.
    void end();

private:
    void wakeIfAwaited(const std::atomic<size_t>& awaiting);
    bool noneCanClose() const { return idle_.load() + awaitingClose_.load() >= threads_.load(); }

    const size_t limit_;
    // Changed with every open and close, so kept apart from what is not.
    alignas(64) std::atomic<size_t> count_{0};
    std::atomic<std::uint64_t> closes_{0};
    alignas(64) std::atomic<size_t> threads_{1};
    std::atomic<size_t> idle_{0};
    // Changed under mutex_, read without it to skip needless wake-ups.
    std::atomic<size_t> awaitingRoom_{0};
    std::atomic<size_t> awaitingClose_{0};
    bool over_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;    // for a close, a thread gone idle, the end
    std::condition_variable roomFreed_;  // for room
};

// Counts a thread of the walk as idle for its scope.
class IdleThread {
public:
    explicit IdleThread(OpenFolders& open) : open_(open) { open_.idleStarted(); }
    ~IdleThread() { open_.idleEnded(); }
    IdleThread(const IdleThread&) = delete;
    IdleThread& operator=(const IdleThread&) = delete;

private:
    OpenFolders& open_;
};

}  // namespace melorack::walk
