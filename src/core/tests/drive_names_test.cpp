// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drive whose mount point is named in Latin-1 is listed under a name that
// leads back to its folder.
#include "mounted_drives.h"
#include "path_bytes.h"
#include "picker_paths.h"

#include "test_folders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melorack {
namespace {

constexpr int noMountNamespace = 77;

// Runs `work` in a child process with a mount table of its own, so that what
// it mounts no other program sees; nothing where that is not allowed here.
std::optional<QByteArray> inOwnMountTable(const std::function<QByteArray()>& work) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            _exit(noMountNamespace);
        }
        const QByteArray result = work();
        _exit(write(channel[1], result.constData(), result.size()) == result.size() ? 0 : 1);
    }
    close(channel[1]);
    QByteArray result;
    char block[4096];
    for (ssize_t count; (count = read(channel[0], block, sizeof block)) > 0;) {
        result.append(block, count);
    }
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child ||
        (WIFEXITED(status) && WEXITSTATUS(status) == noMountNamespace)) {
        return std::nullopt;
    }
    return result;
}

TEST(DriveNamedInLatin1, IsListedUnderANameThatLeadsBackToIt) {
    test::TestFolders folders;
    test::makeRawNamedFolder(folders.root(), "Disk \xE9");
    const QByteArray mountPoint = QFile::encodeName(folders.root()) + "/Disk \xE9";
    const QString name = folders.root() + "/Disk " + QChar(0xDCE9);

    const std::optional<QByteArray> result = inOwnMountTable([&]() -> QByteArray {
        if (mount(mountPoint.constData(), mountPoint.constData(), nullptr, MS_BIND, nullptr) != 0) {
            return "could not mount";
        }
        const QStringList points = MountedDrives().mountPoints();
        if (!points.contains(name)) {
            return "not listed: " + shownText(points.join(' ')).toUtf8();
        }
        return encodePathBytes(driveOfPath(name + "/Music", points));
    });
    if (!result) {
        GTEST_SKIP() << "a mount table of its own needs root (CAP_SYS_ADMIN): skipped";
    }
    EXPECT_EQ(result->toStdString(), mountPoint.toStdString());
}

}  // namespace
}  // namespace melorack
