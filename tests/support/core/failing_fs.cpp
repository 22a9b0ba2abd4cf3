// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failing_fs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melorack::test {

namespace {

// Mounts a test file system by running a Python server in a child process, and unmounts it when
// the object goes. The constructor forks the server, then polls the kernel's list of mounts until
// the mount point appears, the server ends or ten seconds pass. The destructor unmounts first and
// only then waits for the server, killing it if it has not ended after five seconds. Both go by
// server_, which is positive only when the constructor left a child to reap.
bool isMountedAt(const QString& mountPoint) {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The mounts file writes a space in a path as \040, so "/tmp/a b" is looked for as
    // "/tmp/a\040b".
    const QByteArray wanted = QFile::encodeName(mountPoint).replace(" ", "\\040");
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 2 && fields[1] == wanted && fields[0] == "failingfs") {
            return true;
        }
    }
    return false;
}

// True just once for a child, since waitpid() reaps it; its id must not be used after that.
bool hasEnded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// Starts the server with a plain fork, which the thread sanitizer follows,
// its output to /dev/null, and ended with the test's process should that end
// first.
pid_t startServer(const QByteArray& source, const QByteArray& mountPoint, bool oneInode) {
    const QByteArray script = MELORACK_TEST_SUPPORT_DIR "/failing_fs.py";
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // Without the option, the list of arguments ends at the first null pointer.
    execl("/usr/bin/python3", "python3", script.constData(), source.constData(),
          mountPoint.constData(), oneInode ? "--one-inode" : static_cast<char*>(nullptr),
          static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

FailingFileSystem::FailingFileSystem(const QString& source, const QString& mountPoint,
                                     FolderInodes inodes)
    : mountPoint_(mountPoint) {
    QDir().mkpath(mountPoint);
    server_ = startServer(QFile::encodeName(source), QFile::encodeName(mountPoint),
                          inodes == FolderInodes::OneForAll);
    if (server_ < 0) {
        return;
    }
    // The server mounts in a moment, or ends at once when it cannot.
    const QDeadlineTimer deadline(10000);
    while (!(mounted_ = isMountedAt(mountPoint)) && !deadline.hasExpired()) {
        if (hasEnded(server_)) {
            // Already reaped, so the destructor has nothing to wait for or kill.
            server_ = -1;
            return;
        }
        QThread::msleep(20);
    }
}

FailingFileSystem::~FailingFileSystem() {
    if (mounted_) {
        const QByteArray point = QFile::encodeName(mountPoint_);
        const pid_t unmounter = fork();
        if (unmounter == 0) {
            execlp("fusermount", "fusermount", "-u", point.constData(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        // The unmounting must be over before the server's five seconds begin.
        waitpid(unmounter, &status, 0);
    }
    if (server_ > 0) {
        const QDeadlineTimer deadline(5000);
        while (!hasEnded(server_)) {
            if (deadline.hasExpired()) {
                kill(server_, SIGKILL);
                waitpid(server_, nullptr, 0);
                break;
            }
            QThread::msleep(10);
        }
    }
}

}  // namespace melorack::test
