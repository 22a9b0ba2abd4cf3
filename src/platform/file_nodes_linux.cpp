// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_nodes.h"

#include "path_bytes.h"

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace melorack {

namespace {

QString systemReason(int error) {
    return qt_error_string(error);
}

// A folder has a fitting system error, EISDIR; the other kinds of node get a fixed text.
QString notRegularReason(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? systemReason(EISDIR) : QStringLiteral("Not a regular file");
}

// Ends the walk in resolvedName when links lead in a circle, such as a to b and back to a.
constexpr int mostLinksFollowed = 40;

QByteArray absoluteName(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    if (name.startsWith('/')) {
        return name;
    }
    char current[PATH_MAX];
    return getcwd(current, sizeof current) != nullptr ? QByteArray(current) + '/' + name : name;
}

// The path as the system reaches it: absolute, its folder's links and ".."
// resolved, and a link at its end followed as well, also one that leads to
// nothing yet. Where the folder cannot be resolved, the path is only cleaned.
QByteArray resolvedName(const QString& path) {
    QByteArray name = absoluteName(path);
    for (int links = 0; links < mostLinksFollowed; ++links) {
        // Without this "/a/b/" would split into the folder "/a/b" and an empty last part, and a
        // link at b would not be followed by the code below.
        while (name.size() > 1 && name.endsWith('/')) {
            name.chop(1);
        }
        const qsizetype slash = name.lastIndexOf('/');
        // In "/a" the slash is at 0, so the folder is the root and not an empty name.
        QByteArray folder = slash <= 0 ? QByteArray("/") : name.left(slash);
        QByteArray last = name.mid(slash + 1);
        // A last part of "." or ".." is no name to look up in a folder, so the whole path goes to
        // realpath.
        if (last == "." || last == "..") {
            folder = name;
            last.clear();
        }
        char real[PATH_MAX];
        if (realpath(folder.constData(), real) == nullptr) {
            return encodePathBytes(QDir::cleanPath(decodePathBytes(name)));
        }
        const QByteArray realFolder(real);
        if (last.isEmpty()) {
            return realFolder;
        }
        name = (realFolder == "/" ? QByteArray() : realFolder) + '/' + last;
        char target[PATH_MAX];
        // readlink fails both for a node that is no link and for a name with nothing there; either
        // way the walk has arrived. It writes no terminating null, so the length is needed below.
        const ssize_t length = readlink(name.constData(), target, sizeof target);
        if (length <= 0) {
            return name;
        }
        const QByteArray linked(target, length);
        // A relative target counts from the link's own folder: "/m/x" linking to "../out/a.html"
        // becomes "/m/../out/a.html", and the next round resolves that to "/out/a.html".
        name = linked.startsWith('/') ? linked : realFolder + '/' + linked;
    }
    return name;
}

QByteArray folderOf(const QByteArray& name) {
    return name.left(name.lastIndexOf('/') + 1);
}

// Whether the link `name` is one of /proc's, which stand for an open file
// (a descriptor's, as /dev/stdout and /dev/fd/N lead to) rather than name
// one; a new file put at its target's name would take the place of what the
// descriptor writes to.
bool isProcLink(const QByteArray& name) {
    const int fd = open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    struct statfs fileSystem {};
    const bool procLink = fstat(fd, &status) == 0 && S_ISLNK(status.st_mode) &&
                          fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
    close(fd);
    return procLink;
}

// Whether `name`, its links followed one by one, leads through a link of
// /proc.
bool leadsThroughProcLink(QByteArray name) {
    for (int links = 0; links < mostLinksFollowed; ++links) {
        if (isProcLink(name)) {
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(name.constData(), target, sizeof target);
        if (length <= 0) {
            return false;
        }
        const QByteArray linked(target, length);
        name = linked.startsWith('/') ? linked : folderOf(name) + linked;
    }
    return false;
}

}  // namespace

QString replaceRefusal(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    if (leadsThroughProcLink(name)) {
        return QStringLiteral("Not a regular file");
    }
    struct stat status {};
    if (stat(name.constData(), &status) != 0) {
        return errno == ENOENT ? QString() : systemReason(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegularReason(status);
    }
    // A file the user may not write is not replaced either.
    return faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ? QString()
                                                                        : systemReason(errno);
}

OpenedFile createNewFile(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    struct stat status {};
    if (lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
        unlink(name.constData()) != 0) {
        return {-1, systemReason(errno)};
    }
    // O_EXCL makes the call fail if anything is still at the name, a dangling link included. The
    // umask narrows the mode 0666.
    const int fd =
        open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return {-1, systemReason(errno)};
    }
    return {fd, {}};
}

OpenedFile openRegularFileForReading(const QString& path) {
    // The path is looked at before it is opened, and the open file once more,
    // so that a node put in its place in between is not read either. Opening
    // without waiting keeps a FIFO from holding the program up.
    const QByteArray name = encodePathBytes(path);
    struct stat status {};
    if (stat(name.constData(), &status) != 0) {
        // The third field, missing, is set for ENOENT alone, so a caller can tell an absent file
        // from an unreadable one.
        return {-1, systemReason(errno), errno == ENOENT};
    }
    if (!S_ISREG(status.st_mode)) {
        return {-1, notRegularReason(status)};
    }
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {-1, systemReason(errno)};
    }
    if (fstat(fd, &status) != 0) {
        // close may change errno, so the reason is kept first.
        const int error = errno;
        close(fd);
        return {-1, systemReason(error)};
    }
    if (!S_ISREG(status.st_mode)) {
        close(fd);
        return {-1, notRegularReason(status)};
    }
    return {fd, {}};
}

QString syncToDisk(int fd) {
    // EINVAL: a file system that has nothing to synchronise.
    if (fdatasync(fd) != 0 && errno != EINVAL) {
        return systemReason(errno);
    }
    return {};
}

void startWritingToDisk(int fd) {
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

QString currentFolder() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means the buffer is too small, and it doubles from 4096 to 8192 and on. Any other
        // failure gives ".".
        if (errno != ERANGE) {
            return QStringLiteral(".");
        }
        buffer.resize(buffer.size() * 2);
    }
    return decodePathBytes(buffer.data());
}

bool isFolder(const QString& path) {
    struct stat status {};
    return stat(encodePathBytes(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QString makeFolders(const QString& path) {
    QByteArray name = encodePathBytes(path);
    while (name.size() > 1 && name.endsWith('/')) {
        name.chop(1);
    }
    for (qsizetype end = name.indexOf('/', 1);; end = name.indexOf('/', end + 1)) {
        const QByteArray folder = end < 0 ? name : name.left(end);
        if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
            const QString reason = systemReason(errno);
            return end < 0 ? reason
                           : reason + QStringLiteral(" (making %1)").arg(decodePathBytes(folder));
        }
        if (end < 0) {
            break;
        }
    }
    return isFolder(path) ? QString() : systemReason(ENOTDIR);
}

void removeRegularFile(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    struct stat status {};
    if (lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        unlink(name.constData());
    }
}

bool sameFile(const QString& a, const QString& b) {
    // Comparing names comes first because it also works for files that do not exist yet, which
    // stat cannot compare.
    if (resolvedName(a) == resolvedName(b)) {
        return true;
    }
    struct stat first {};
    struct stat second {};
    return stat(encodePathBytes(a).constData(), &first) == 0 &&
           stat(encodePathBytes(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool mayCreateIn(const QString& folder) {
    // Making a file in a folder takes both write and search permission, checked for the effective
    // user.
    return faccessat(AT_FDCWD, encodePathBytes(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

QString makePrivateFolder(const QString& parent, QString& error) {
    QByteArray pattern = encodePathBytes(parent) + "/melorack-XXXXXX";
    // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = systemReason(errno);
        return {};
    }
    return decodePathBytes(pattern);
}

void removeEmptyFolder(const QString& folder) {
    // rmdir refuses a folder that still has entries, so no check is needed before it.
    rmdir(encodePathBytes(folder).constData());
}

}  // namespace melorack
