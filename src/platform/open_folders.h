#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace melorack::walk {

// The folders the walk holds open, and the readers working on them. The
// workers keep the open folders within what the descriptor limit leaves; a
// reader whose open fails for want of descriptors waits here until one of the
// walk's own folders closes.
class OpenFolders {
public:
    explicit OpenFolders(size_t limit) : limit_(limit) {}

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
    // none can come (no other reader is at work) or the walk is over.
    bool awaitClose(std::uint64_t seen);

    // A reader at work on a folder, from its open to the end of its read.
    void readerStarted() { readers_.fetch_add(1); }
    void readerFinished();

    // Ends every wait.
    void end();

private:
    void wakeIfAwaited(std::atomic<size_t>& awaiting);

    const size_t limit_;
    std::atomic<size_t> count_{0};
    std::atomic<std::uint64_t> closes_{0};
    std::atomic<size_t> readers_{0};
    // Changed under mutex_, read without it to skip needless wake-ups.
    std::atomic<size_t> awaitingRoom_{0};
    std::atomic<size_t> awaitingClose_{0};
    bool over_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
};

// Counts a reader at work for its scope.
class ReaderAtWork {
public:
    explicit ReaderAtWork(OpenFolders& open) : open_(open) { open_.readerStarted(); }
    ~ReaderAtWork() { open_.readerFinished(); }
    ReaderAtWork(const ReaderAtWork&) = delete;
    ReaderAtWork& operator=(const ReaderAtWork&) = delete;

private:
    OpenFolders& open_;
};

}  // namespace melorack::walk
