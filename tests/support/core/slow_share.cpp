// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slow_share.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sys/mount.h>
#include <sys/stat.h>

namespace melorack::test {

namespace {

// True once a file system other than its parent's stands at `folder`.
bool isMountPoint(const QString& folder) {
    struct stat own {};
    struct stat parent {};
    // A mounted file system has a device number of its own, so the folder's differs from its
    // parent's. A folder that cannot be looked up counts as not mounted.
    return stat(QFile::encodeName(folder).constData(), &own) == 0 &&
           stat(QFile::encodeName(QFileInfo(folder).path()).constData(), &parent) == 0 &&
           own.st_dev != parent.st_dev;
}

const QString python = QStringLiteral("/usr/bin/python3");

}  // namespace

bool SlowShare::fuseAvailable() {
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        return false;
    }
    QProcess probe;
    // Python exits with an error code when the import fails, and a Python that cannot be started
    // fails the wait.
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import fusepy")});
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

SlowShare::SlowShare(const QString& source, const QString& mountPoint, int delayMs)
    : mountPoint_(mountPoint) {
    // The mount needs an existing folder to stand on.
    QDir().mkpath(mountPoint);
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedChannels);
    server_->start(python, {QStringLiteral(MELORACK_SLOW_SHARE), source, mountPoint,
                            QString::number(delayMs)});
    if (!server_->waitForStarted()) {
        return;
    }
    // A started server has not mounted yet, so the mount point is polled every 10 ms, for ten
    // seconds at most.
    const QDeadlineTimer deadline(10000);
    while (!isMountPoint(mountPoint) && server_->state() == QProcess::Running &&
           !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    // Looked at once more, as the loop also ends without a mount.
    mounted_ = isMountPoint(mountPoint);
}

SlowShare::~SlowShare() {
    if (mounted_) {
        // Detaching works even while something still has a file open there.
        umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
    }
    if (server_ && server_->state() != QProcess::NotRunning && !server_->waitForFinished(10000)) {
        // Reached when the server has not ended within ten seconds; the second wait lets the
        // killed process end before its QProcess goes.
        server_->kill();
        server_->waitForFinished();
    }
}

}  // namespace melorack::test
