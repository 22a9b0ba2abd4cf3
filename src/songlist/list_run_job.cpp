#include "songlist/list_run_job.h"

#include <QLockFile>
#include <QMetaObject>
#include <QScopeGuard>

namespace melorack {

namespace {
constexpr int lockPollMilliseconds = 50;

// Waits for the lock until it is taken or `stop` is requested. A lock that
// cannot be made at all (a full disk, a profile folder that is not there) is
// no reason to wait: the listing file then fails with the system's reason.
bool waitForLock(QLockFile& lock, const std::stop_token& stop, std::atomic<bool>& waiting) {
    // A running instance keeps its lock however long its run takes; the lock
    // of an instance that is gone is taken over.
    lock.setStaleLockTime(0);
    const auto notWaiting = qScopeGuard([&] { waiting = false; });
    if (lock.tryLock()) {
        return true;
    }
    waiting = true;
    while (!lock.tryLock(lockPollMilliseconds)) {
        if (stop.stop_requested()) {
            return false;
        }
        if (lock.error() != QLockFile::LockFailedError) {
            return true;
        }
    }
    return true;
}
}  // namespace

ListRunJob::ListRunJob(Request request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {}

ListRunJob::~ListRunJob() {
    stop();
}

void ListRunJob::start() {
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

void ListRunJob::stop() {
    stopped_ = true;
    thread_.request_stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ListRunJob::run(const std::stop_token& stop) {
    QLockFile lock(request_.lockPath);
    if (!waitForLock(lock, stop, waiting_)) {
        return;
    }
    result_ = runSongList(request_.files, request_.folderText, request_.ownerName, found_, stop);
    if (!result_.stopped) {
        QMetaObject::invokeMethod(this, &ListRunJob::reportFinished, Qt::QueuedConnection);
    }
}

void ListRunJob::reportFinished() {
    if (stopped_) {
        return;
    }
    // The thread is ending; joining it makes its result safe to read here.
    if (thread_.joinable()) {
        thread_.join();
    }
    emit finished();
}

}  // namespace melorack
