// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {

// Gives a test its own folders and puts the process back afterwards. The old directory and
// variables are read before the constructor's body changes them, and the destructor restores them.
// As these belong to the whole process, two live objects must end in the reverse order of their
// making. The file helpers come in two forms: by QString, and by raw bytes for names that are not
// valid text.
TestFolders::TestFolders()
    : previousDirectory_(QDir::currentPath()),
      previousProfile_(qgetenv("USERPROFILE")),
      previousCache_(qgetenv("XDG_CACHE_HOME")) {
    QDir().mkpath(profile());
    QDir().mkpath(work());
    qputenv("USERPROFILE", QFile::encodeName(profile()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache()));
    QDir::setCurrent(work());
}

TestFolders::~TestFolders() {
    // Steps out of the work folder before it is removed.
    QDir::setCurrent(previousDirectory_);
    removeBelow(root());
    // An unset variable was read as empty, so empty is put back as unset.
    if (previousProfile_.isEmpty()) {
        qunsetenv("USERPROFILE");
    } else {
        qputenv("USERPROFILE", previousProfile_);
    }
    if (previousCache_.isEmpty()) {
        qunsetenv("XDG_CACHE_HOME");
    } else {
        qputenv("XDG_CACHE_HOME", previousCache_);
    }
}

// Qt removes a folder by the names it can decode, so names that are not
// UTF-8 would stay behind: the folder's contents go by their bytes.
void removeBelow(const QString& folder) {
    const auto remove = [](const char* path, const struct stat*, int type, FTW* at) {
        // The folder itself, at level 0, stays; only what is below it goes.
        if (at->level == 0) {
            return 0;
        }
        return type == FTW_DP ? rmdir(path) : unlink(path);
    };
    // Contents come before their folder, so each folder is empty when rmdir reaches it. Links are
    // removed, not followed.
    nftw(QFile::encodeName(folder).constData(), remove, 64, FTW_DEPTH | FTW_PHYS);
}

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed assertion leaves only this helper; the calling test goes on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

void writeRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& content) {
    QDir().mkpath(folder);
    // Joined as bytes, so a name such as "\xff.mp3" reaches the disk unchanged.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    // The result is kept until the descriptor is closed, as a failed assertion returns at once.
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    ::close(fd);
    ASSERT_TRUE(written) << path.toStdString();
}

void makeRawNamedFolder(const QString& folder, const QByteArray& name) {
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    // Fails too when the folder already exists.
    ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << path.toStdString();
}

QByteArray readRawNamedFile(const QString& folder, const QByteArray& name) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that cannot be opened reads like an empty one.
        return {};
    }
    QByteArray content;
    char block[65536];
    for (ssize_t count; (count = ::read(fd, block, sizeof block)) > 0;) {
        content.append(block, count);
    }
    ::close(fd);
    return content;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace melorack::test
