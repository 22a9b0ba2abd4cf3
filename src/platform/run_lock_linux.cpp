// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_lock.h"

#include <QFile>
#include <QScopeGuard>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(50);

bool sameNode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The program's file name, as QLockFile reads it from /proc for a process.
QByteArray programName() {
    char target[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target - 1);
    if (length <= 0) {
        return {};
    }
    const QByteArray path(target, length);
    return path.mid(path.lastIndexOf('/') + 1);
}

// Sleeps for one poll, or less when `stop` is requested meanwhile.
void pause(const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, pollInterval, [] { return false; });
}

}  // namespace

RunLock::RunLock(const QString& path) : path_(path), name_(QFile::encodeName(path)) {}

RunLock::~RunLock() {
    if (fd_ < 0) {
        return;
    }
    // Removed only while it is still this lock's file: the name may have been
    // given to another node meanwhile.
    struct stat held {};
    struct stat named {};
    if (fstat(fd_, &held) == 0 && lstat(name_.constData(), &named) == 0 && sameNode(held, named)) {
        unlink(name_.constData());
    }
    close(fd_);
}

RunLock::Outcome RunLock::acquire(const std::stop_token& stop, std::atomic<bool>& waiting) {
    const auto notWaiting = qScopeGuard([&] { waiting = false; });
    while (!stop.stop_requested()) {
        switch (tryOnce()) {
            case Attempt::Taken:
                return Outcome::Locked;
            case Attempt::Failed:
                return Outcome::CouldNotLock;
            case Attempt::Held:
                waiting = true;
                pause(stop);
                break;
            case Attempt::Again:
                break;
        }
    }
    return Outcome::Stopped;
}

// Creating the file exclusively never opens a node that is there already,
// and opening with O_NONBLOCK and O_NOFOLLOW cannot wait on a FIFO or follow
// a link planted in between.
RunLock::Attempt RunLock::tryOnce() {
    const int created = open(name_.constData(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (created >= 0) {
        return hold(created);
    }
    if (errno != EEXIST) {
        folderNotWritable_ = errno == EACCES || errno == EPERM || errno == EROFS;
        return fail(errno);
    }
    struct stat status {};
    if (lstat(name_.constData(), &status) != 0) {
        return errno == ENOENT ? Attempt::Again : fail(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse();
    }
    int fd = open(name_.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        fd = open(name_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        if (errno == ENOENT) {
            return Attempt::Again;
        }
        return errno == ELOOP ? refuse() : fail(errno);
    }
    return hold(fd);
}

// The lock is held once the file is locked and still bears the lock's name:
// a holder that ends removes the file before it lets it go, so a file locked
// after that has lost its name and is let go again.
RunLock::Attempt RunLock::hold(int fd) {
    auto closeFile = qScopeGuard([fd] { close(fd); });
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
        return fail(errno);
    }
    if (!S_ISREG(opened.st_mode)) {
        return refuse();
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? Attempt::Held : fail(errno);
    }
    struct stat named {};
    if (lstat(name_.constData(), &named) != 0 || !sameNode(opened, named)) {
        return Attempt::Again;
    }
    closeFile.dismiss();
    fd_ = fd;
    writeHolder();
    return Attempt::Taken;
}

// What the file says tells others who holds it; the lock itself is the
// flock(), so a file that cannot be written (a full disk) is held all the same.
void RunLock::writeHolder() const {
    const QByteArray lines = QByteArray::number(getpid()) + '\n' + programName() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n' +
                             QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    if (ftruncate(fd_, 0) == 0) {
        const ssize_t written =
            pwrite(fd_, lines.constData(), static_cast<size_t>(lines.size()), 0);
        static_cast<void>(written);
    }
}

RunLock::Attempt RunLock::refuse() {
    error_ = QStringLiteral("Not a regular file");
    return Attempt::Failed;
}

RunLock::Attempt RunLock::fail(int error) {
    error_ = qt_error_string(error);
    return Attempt::Failed;
}

}  // namespace melorack
