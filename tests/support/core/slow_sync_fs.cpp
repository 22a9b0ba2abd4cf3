// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slow_sync_fs.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

#include <sys/mount.h>

namespace melorack::test {

// Moves a folder's contents to a sibling, has a Python server mount that sibling over the folder,
// and learns from the server's log what happened. The move comes before the start, because a mount
// hides what lies beneath it. hasLogged reads the whole log anew at each call, and serves both the
// wait for the mount and the tests' own questions. The destructor unmounts first, then waits for
// the server and kills it if it stays.
SlowSyncFs::SlowSyncFs(const QString& folder, int syncDelayMs, const QString& failingRename)
    : folder_(folder), log_(folder + QStringLiteral(".log")) {
    const QString disk = folder + QStringLiteral(".disk");
    QDir().mkpath(folder);
    QDir().mkpath(disk);
    // What the folder holds goes onto the new file system.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot)) {
        // For a folder /t/a, the file /t/a/x goes to /t/a.disk/x and is seen at /t/a/x again once
        // mounted.
        QDir().rename(folder + '/' + name, disk + '/' + name);
    }
    QStringList arguments{QStringLiteral(MELORACK_SLOW_SYNC_FS),
                          disk,
                          folder,
                          QString::number(syncDelayMs),
                          QStringLiteral("--log"),
                          log_};
    if (!failingRename.isEmpty()) {
        arguments << QStringLiteral("--fail-rename") << failingRename;
    }
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!QFile::exists(QStringLiteral("/dev/fuse")) || !server_->waitForStarted()) {
        // mounted_ stays false, so the destructor skips the unmount but still ends a running
        // server.
        return;
    }
    mounted_ = QTest::qWaitFor(
                   [this] {
                       // The wait ends early when the server quits, so the log is asked again
                       // afterwards to tell a mount from a failure.
                       return hasLogged(QStringLiteral("mounted")) ||
                              server_->state() != QProcess::Running;
                   },
                   10000) &&
               hasLogged(QStringLiteral("mounted"));
}

SlowSyncFs::~SlowSyncFs() {
    if (mounted_) {
        umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    if (server_->state() != QProcess::NotRunning && !server_->waitForFinished(10000)) {
        server_->kill();
        server_->waitForFinished();
    }
}

bool SlowSyncFs::hasLogged(const QString& start) const {
    QFile log(log_);
    // The log may not exist yet while the mount is awaited; that reads as nothing logged.
    if (!log.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(start); });
}

}  // namespace melorack::test
