// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' slow share serves a library as it is, byte for byte and
// read-only, whatever its names' encoding.
#include "slow_share.h"
#include "test_folders.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace melorack::test {
namespace {

// The names in `folder` as the system gives them, in byte order.
QList<QByteArray> rawNames(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = opendir(folder.constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(name);
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SlowShare, ServesTheLibraryByteForByteAndReadOnly) {
    if (!SlowShare::fuseAvailable()) {
        GTEST_SKIP() << slowShareSkipMessage;
    }
    TestFolders folders;
    const QString library = folders.path("library");
    writeFile(library + "/Ann/Ann - One.mp3", "one");
    writeRawNamedFile(library, "Bj\xf6rk - Army.mp3", "latin-1");
    ASSERT_EQ(symlink("Ann", QFile::encodeName(library + "/link").constData()), 0);

    const SlowShare share(library, folders.path("share"), 1);
    ASSERT_TRUE(share.isMounted());

    const QByteArray served = QFile::encodeName(folders.path("share"));
    EXPECT_EQ(rawNames(served), rawNames(QFile::encodeName(library)));
    EXPECT_EQ(rawNames(served + "/link"), QList<QByteArray>{"Ann - One.mp3"});
    EXPECT_EQ(readFile(folders.path("share/Ann/Ann - One.mp3")), "one");
    EXPECT_EQ(readRawNamedFile(folders.path("share"), "Bj\xf6rk - Army.mp3"), "latin-1");
    errno = 0;
    EXPECT_EQ(open((served + "/new.mp3").constData(), O_WRONLY | O_CREAT, 0644), -1);
    EXPECT_EQ(errno, EROFS);
}

}  // namespace
}  // namespace melorack::test
