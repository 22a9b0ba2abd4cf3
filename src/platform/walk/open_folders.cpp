#include "open_folders.h"

namespace melorack::walk {

// A waiter checks its condition and goes to sleep under the mutex, having
// counted itself first; whoever changes the state it waits on takes the
// mutex once before the wake-up, so that no wake-up falls between the two.
void OpenFolders::wakeIfAwaited(const std::atomic<size_t>& awaiting) {
    if (awaiting.load() == 0) {
        return;
    }
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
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
    changed_.notify_all();  // for those waiting on a close
    // Room is taken under the mutex, so that one wake-up lets in no more
    // workers than there is room for.
    changed_.wait(lock, [this] { return over_ || hasRoom(); });
    idle_.fetch_sub(1);
    awaitingRoom_.fetch_sub(1);
    if (over_) {
        return false;
    }
    count_.fetch_add(1);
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
}

}  // namespace melorack::walk
