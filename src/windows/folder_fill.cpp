// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_fill.h"

#include <QMetaObject>

#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace melorack {

namespace {

// How long a list keeps what it showed while a folder's names are read,
// before it shows the folder without them and lets them follow: a folder
// read within it, as nearly every folder is, shows with its names at once.
constexpr int namesAwaitedMilliseconds = 25;
// Names added in one turn of the event loop.
constexpr qsizetype partSize = 10000;

}  // namespace

// One reading, shared by the fill and the thread that reads. The thread
// owns the reader and what it captured, and hands the names to the fill
// only while the fill still wants them; once the fill has let go, the
// reading ends on its own and its names are dropped.
class FolderFill::Read {
public:
    Read(Reader reader, FolderFill& fill) : reader_(std::move(reader)), fill_(&fill) {}

    void run() {
        std::optional<QStringList> names = reader_();
        const std::lock_guard lock(mutex_);
        names_ = std::move(names);
        if (fill_ != nullptr) {
            // Queued: the fill takes the names from its own thread's event
            // loop, and a fill deleted before then takes the call with it.
            FolderFill* fill = fill_;
            QMetaObject::invokeMethod(fill, &FolderFill::take, Qt::QueuedConnection);
        }
    }

    std::optional<QStringList> names() {
        const std::lock_guard lock(mutex_);
        return std::move(names_);
    }

    void letGo() {
        const std::lock_guard lock(mutex_);
        fill_ = nullptr;
    }

private:
    const Reader reader_;
    std::mutex mutex_;
    FolderFill* fill_;
    std::optional<QStringList> names_;
};

FolderFill::FolderFill(Reader read, Adder add, QObject* parent)
    : Job(parent), add_(std::move(add)), read_(std::make_shared<Read>(std::move(read), *this)) {
    showWithout_.setSingleShot(true);
    showWithout_.setInterval(namesAwaitedMilliseconds);
    connect(&showWithout_, &QTimer::timeout, this, &FolderFill::showWithoutNames);
    part_.setInterval(0);
    connect(&part_, &QTimer::timeout, this, &FolderFill::addPart);
}

FolderFill::~FolderFill() {
    dropRead();
}

void FolderFill::start() {
    if (started_) {
        return;
    }
    started_ = true;
    try {
        std::thread([reading = read_] { reading->run(); }).detach();
    } catch (const std::system_error&) {
        dropRead();
        emitResult(Outcome::Failed);
        return;
    } catch (const std::bad_alloc&) {
        dropRead();
        emitResult(Outcome::Failed);
        return;
    }
    showWithout_.start();
}

void FolderFill::stop() {
    if (isFinished()) {
        return;
    }
    dropRead();
    showWithout_.stop();
    part_.stop();
    waiting_.clear();
    emitResult(Outcome::Stopped);
}

void FolderFill::dropRead() {
    if (read_) {
        read_->letGo();
        read_.reset();
    }
}

// The names take longer: the list shows the folder without them.
void FolderFill::showWithoutNames() {
    add_({}, true);
    shown_ = true;
    emit showing();
}

void FolderFill::take() {
    if (!read_) {
        return;  // stopped meanwhile
    }
    std::optional<QStringList> names = read_->names();
    read_.reset();
    showWithout_.stop();
    if (!names) {
        emitResult(Outcome::Failed);
        return;
    }
    waiting_ = std::move(*names);
    addPart();
}

void FolderFill::addPart() {
    const qsizetype count = std::min(partSize, waiting_.size() - next_);
    const bool first = !shown_;
    add_(waiting_.mid(next_, count), first);
    next_ += count;
    if (next_ < waiting_.size()) {
        part_.start();
    } else {
        part_.stop();
        waiting_.clear();
        complete_ = true;
        emitResult(Outcome::Completed);
    }
    if (first) {
        shown_ = true;
        emit showing();
    }
}

}  // namespace melorack
