#include "folder_fill.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace melorack {

namespace {

// How long the window waits for a folder's names before it shows the list
// without them and lets them follow.
constexpr std::chrono::milliseconds readAtOnce{25};
constexpr int pollMilliseconds = 10;
// Names added in one turn of the event loop.
constexpr qsizetype partSize = 10000;

}  // namespace

// One reading, on a thread of its own. Only this object passes between the
// threads. A reading that is no longer wanted ends on its own, its names
// dropped: neither the window nor the program's end waits for it, which
// could take long on a slow share.
class FolderFill::Read {
public:
    explicit Read(Reader reader) : reader_(std::move(reader)) {}

    void run() {
        std::optional<QStringList> names = reader_();
        const std::lock_guard lock(mutex_);
        names_ = std::move(names);
        done_ = true;
        ended_.notify_all();
    }

    bool waitFor(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, wait, [this] { return done_; });
    }

    bool done() {
        const std::lock_guard lock(mutex_);
        return done_;
    }

    std::optional<QStringList> take() {
        const std::lock_guard lock(mutex_);
        return std::move(names_);
    }

private:
    const Reader reader_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::optional<QStringList> names_;
};

FolderFill::FolderFill(QObject* parent) : QObject(parent) {
    poll_.setInterval(pollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &FolderFill::poll);
    part_.setInterval(0);
    connect(&part_, &QTimer::timeout, this, &FolderFill::addPart);
}

FolderFill::~FolderFill() = default;

FolderFill::Start FolderFill::start(Reader read, Adder add) {
    stop();
    auto reading = std::make_shared<Read>(std::move(read));
    std::thread([reading] { reading->run(); }).detach();
    if (!reading->waitFor(readAtOnce)) {
        read_ = std::move(reading);
        add_ = std::move(add);
        add_({}, true);
        first_ = false;
        poll_.start();
        return Start::Filling;
    }
    std::optional<QStringList> names = reading->take();
    if (!names) {
        return Start::Failed;
    }
    add_ = std::move(add);
    waiting_ = std::move(*names);
    addPart();
    return filling() ? Start::Filling : Start::Filled;
}

void FolderFill::stop() {
    poll_.stop();
    part_.stop();
    read_.reset();
    waiting_.clear();
    next_ = 0;
    first_ = true;
}

void FolderFill::poll() {
    if (!read_->done()) {
        return;
    }
    poll_.stop();
    std::optional<QStringList> names = read_->take();
    read_.reset();
    if (!names) {
        emit failed();
        return;
    }
    waiting_ = std::move(*names);
    addPart();
    if (!filling()) {
        emit filled();
    }
}

void FolderFill::addPart() {
    const qsizetype count = std::min(partSize, waiting_.size() - next_);
    add_(waiting_.mid(next_, count), first_);
    first_ = false;
    next_ += count;
    if (next_ < waiting_.size()) {
        part_.start();
        return;
    }
    const bool wasInParts = part_.isActive();
    part_.stop();
    waiting_.clear();
    next_ = 0;
    first_ = true;
    if (wasInParts) {
        emit filled();
    }
}

}  // namespace melorack
