// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_replacement.h"

#include "file_nodes.h"
#include "path_bytes.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

constexpr int mostLinksFollowed = 40;
constexpr int namesTried = 100;
constexpr size_t copyBlockSize = 1 << 20;

QString systemReason(int error) {
    return qt_error_string(error);
}

QString damaged(const QString& reason) {
    return reason + QStringLiteral(": the file was being written over in place and is damaged");
}

QString damaged(int error) {
    return damaged(systemReason(error));
}

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

QByteArray folderOf(const QByteArray& name) {
    return name.left(name.lastIndexOf('/') + 1);
}

QByteArray readLink(const QByteArray& link) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(link.constData(), buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<size_t>(length) < buffer.size()) {
            return QByteArray(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The file `name` stands for once its links are followed, as far as they
// lead: a link to nothing yet gives the name the new file is to have.
QByteArray finalTarget(QByteArray name) {
    for (int hop = 0; hop < mostLinksFollowed; ++hop) {
        struct stat status {};
        if (lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return name;
        }
        const QByteArray target = readLink(name);
        if (target.isEmpty()) {
            return name;
        }
        name = target.startsWith('/') ? target : folderOf(name) + target;
    }
    return name;
}

QByteArray randomSuffix() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(".");
    for (int i = 0; i < 6; ++i) {
        suffix.append(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    }
    return suffix;
}

// The longest name the file system of `folder` takes.
size_t longestNameIn(const QByteArray& folder) {
    const long longest = pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

// A name for the new version of `target`, beside it: its name with a random
// ending, the name cut short where the whole would be longer than the file
// system takes, never in the middle of a UTF-8 letter.
QByteArray nameBeside(const QByteArray& target, size_t longestName) {
    const QByteArray suffix = randomSuffix();
    const QByteArray folder = folderOf(target);
    QByteArray name = target.mid(folder.size());
    if (static_cast<size_t>(name.size() + suffix.size()) > longestName &&
        longestName > static_cast<size_t>(suffix.size())) {
        qsizetype kept = static_cast<qsizetype>(longestName) - suffix.size();
        while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) {
            --kept;
        }
        name.truncate(kept);
    }
    return folder + name + suffix;
}

// Gives the new file `fd` the owner and group of `old`, as far as this user
// may: a user may give a file any group he belongs to, only root another
// owner. True when both are the old file's.
bool takeOwnership(int fd, const struct stat& old) {
    struct stat made {};
    if (fstat(fd, &made) != 0) {
        return false;
    }
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) {
        return true;
    }
    if (fchown(fd, old.st_uid, old.st_gid) == 0) {
        return true;
    }
    if (fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        return false;
    }
    return fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid;
}

// The folders where the new bytes of a file written in place wait: the
// runtime folder, then the temporary folder.
std::vector<QByteArray> stagingFolders() {
    std::vector<QByteArray> folders;
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QByteArray folder = qgetenv(variable);
        if (folder.startsWith('/')) {
            folders.push_back(folder);
        }
    }
    folders.push_back(QByteArrayLiteral("/tmp"));
    return folders;
}

// A file without a name in `folder`, gone with its descriptor.
int openUnnamedFile(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
        return fd;
    }
    // A file system without unnamed files: a named one, removed at once.
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        const QByteArray name = folder + QByteArrayLiteral("/melorack") + randomSuffix();
        const int named =
            ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (named >= 0) {
            unlink(name.constData());
            return named;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

bool writeAll(int fd, const char* data, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// Brings a folder's entries to the disk, so that a new name survives a power
// failure; a file system that cannot is no failure.
void syncFolder(const QByteArray& folder) {
    const int fd =
        ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileReplacement::FileReplacement(const QString& path) : path_(path) {}

FileReplacement::~FileReplacement() {
    closeFd(fd_);
    closeFd(oldFd_);
    if (!newName_.isEmpty()) {
        unlink(newName_.constData());
    }
}

QString FileReplacement::open() {
    if (const QString refusal = replaceRefusal(path_); !refusal.isEmpty()) {
        return refusal;
    }
    target_ = finalTarget(encodePathBytes(path_));
    bool inPlace = false;
    const QString error = openBeside(inPlace);
    return inPlace ? openInPlace() : error;
}

// A new file beside the old one, with the old one's owner, group and
// permissions. Where no new file can be made, or the new one cannot be given
// the old one's owner and group, `inPlace` tells to write the old file over.
QString FileReplacement::openBeside(bool& inPlace) {
    struct stat old {};
    const bool exists = stat(target_.constData(), &old) == 0;
    const size_t longestName = longestNameIn(folderOf(target_));
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        const QByteArray name = nameBeside(target_, longestName);
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     exists ? 0600 : 0666);
        if (fd_ >= 0) {
            newName_ = name;
            if (exists && !takeOwnership(fd_, old)) {
                discardNewFile();
                inPlace = true;
                return {};
            }
            if (exists) {
                fchmod(fd_, old.st_mode & 07777);
            }
            return {};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    const int error = errno;
    inPlace = error == EACCES && exists;
    return systemReason(error);
}

void FileReplacement::discardNewFile() {
    closeFd(fd_);
    unlink(newName_.constData());
    newName_.clear();
}

QString FileReplacement::openInPlace() {
    // Read access lets the system reserve the space where the file system
    // cannot do it itself; a file that may only be written is written all
    // the same.
    oldFd_ = ::open(target_.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (oldFd_ < 0 && errno == EACCES) {
        oldFd_ = ::open(target_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (oldFd_ < 0) {
        return systemReason(errno);
    }
    struct stat status {};
    if (fstat(oldFd_, &status) != 0) {
        return systemReason(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("Not a regular file");
    }
    int error = ENOENT;
    for (const QByteArray& folder : stagingFolders()) {
        stagingFolder_ = folder;
        fd_ = openUnnamedFile(folder);
        if (fd_ >= 0) {
            return {};
        }
        error = errno;
    }
    return writeFailure(systemReason(error));
}

QString FileReplacement::writeFailure(const QString& reason) const {
    if (oldFd_ < 0) {
        return reason;
    }
    return reason + QStringLiteral(" (in %1, where the new version is written first)")
                        .arg(decodePathBytes(stagingFolder_));
}

QString FileReplacement::syncWritten() {
    // The bytes of a file written in place wait in a file that is thrown
    // away: only the copy over the old file needs to reach the disk.
    return oldFd_ >= 0 ? QString() : syncToDisk(fd_);
}

QString FileReplacement::commit(bool synced) {
    if (fd_ < 0) {
        return QStringLiteral("The file is not open");
    }
    return oldFd_ >= 0 ? commitInPlace() : commitBeside(synced);
}

QString FileReplacement::commitBeside(bool synced) {
    if (const QString error = synced ? QString() : syncToDisk(fd_); !error.isEmpty()) {
        return error;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) {
        return systemReason(errno);
    }
    if (rename(newName_.constData(), target_.constData()) != 0) {
        return systemReason(errno);
    }
    newName_.clear();
    syncFolder(folderOf(target_));
    return {};
}

QString FileReplacement::commitInPlace() {
    struct stat written {};
    struct stat old {};
    if (fstat(fd_, &written) != 0 || fstat(oldFd_, &old) != 0) {
        return systemReason(errno);
    }
    if (written.st_size > 0) {
        if (const int error = posix_fallocate(oldFd_, 0, written.st_size); error != 0) {
            // What a reservation cut short added beyond the old end goes again.
            struct stat now {};
            if (fstat(oldFd_, &now) == 0 && now.st_size > old.st_size) {
                if (ftruncate(oldFd_, old.st_size) != 0) {
                    return damaged(errno);
                }
            }
            return systemReason(error);
        }
    }
    const QString error = copyOver(written.st_size);
    closeFd(fd_);
    closeFd(oldFd_);
    return error;
}

// From the first byte written on, any failure leaves the file damaged.
QString FileReplacement::copyOver(qint64 length) {
    std::vector<char> block(copyBlockSize);
    for (off_t offset = 0; offset < length;) {
        const ssize_t count = pread(fd_, block.data(), block.size(), offset);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return damaged(count < 0 ? errno : EIO);
        }
        if (!writeAll(oldFd_, block.data(), static_cast<size_t>(count), offset)) {
            return damaged(errno);
        }
        offset += count;
    }
    if (ftruncate(oldFd_, length) != 0) {
        return damaged(errno);
    }
    if (const QString error = syncToDisk(oldFd_); !error.isEmpty()) {
        return damaged(error);
    }
    return {};
}

}  // namespace melorack
