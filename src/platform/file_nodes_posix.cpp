/*
 * Carries out the basic file operations, from checking whether a path may be replaced to creating,
 * reading, syncing and removing, directly on system calls. Each function encodes its path anew and
 * keeps no state between calls. An OpenedFile with a descriptor of 0 or more hands that descriptor
 * to the caller, who has to close it; on failure nothing is left open.
 */
#include "platform/file_nodes.h"

#include "platform/path_bytes.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

QString systemReason(int error) {
    return qt_error_string(error);
}

QString notRegularReason(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? systemReason(EISDIR) : QStringLiteral("Not a regular file");
}

}  // namespace

QString replaceRefusal(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    struct stat status {};
    if (stat(name.constData(), &status) != 0) {
        // Nothing at the path is no obstacle to a new file; other failures, such as a folder that
        // may not be searched, are a refusal.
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
    // The order of the tests matters: unlink runs only once lstat has shown a regular file, and
    // only its failure returns here. A link or folder goes on to open, which then fails because of
    // O_EXCL.
    if (lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
        unlink(name.constData()) != 0) {
        return {-1, systemReason(errno)};
    }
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
        // Only this return can set missing; an error after the first look leaves it false.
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
        // Saved before close, which may overwrite errno.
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

// fdatasync writes the data and the metadata needed to read it back, such as a new length, but may
// leave out the times.
QString syncToDisk(int fd) {
    // EINVAL: a file system that has nothing to synchronise.
    if (fdatasync(fd) != 0 && errno != EINVAL) {
        return systemReason(errno);
    }
    return {};
}

QString currentFolder() {
    std::vector<char> buffer(4096);
    // Retries with twice the space while the path does not fit, and settles for "." when the
    // folder cannot be named at all.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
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

bool makeFolders(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    // Goes through the parents from the top down, as mkdir makes one level at a time. For "a/b" it
    // makes "a" here and "a/b" after the loop.
    for (qsizetype end = name.indexOf('/', 1); end >= 0; end = name.indexOf('/', end + 1)) {
        mkdir(name.left(end).constData(), 0700);
    }
    mkdir(name.constData(), 0700);
    return isFolder(path);
}

void removeRegularFile(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    struct stat status {};
    // lstat does not follow a link, so a link to a regular file fails the test and stays.
    if (lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        unlink(name.constData());
    }
}

}  // namespace melorack
