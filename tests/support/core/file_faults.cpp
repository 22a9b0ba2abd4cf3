// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_faults.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melorack::test {

namespace {

// Puts files and processes into states a test seldom meets by chance: a full or read-only file
// system, special nodes, low limits, another user. Work under limits or as another user runs in a
// forked child, so that the test's own process keeps its rights and limits. The child sets itself
// up, runs the work and sends its text through a pipe; the parent reads to the end, then reaps the
// child. A failed set-up has an exit status of its own and comes back as an empty optional, apart
// from a failure of the work.
QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Writes blocks of `size` bytes until the file system refuses one.
void writeUntilFull(int fd, size_t size) {
    const std::vector<char> block(size, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
}

// Also the status when a limit cannot be set; runInChild() turns it into no result rather than a
// failure message.
constexpr int childCouldNotSwitchUser = 77;

// Where `extraGroup` is given, the other user belongs to it too.
bool becomeOtherUser(uid_t uid, gid_t gid, std::optional<gid_t> extraGroup) {
    const size_t groupCount = extraGroup ? 1 : 0;
    const gid_t* groups = extraGroup ? &*extraGroup : nullptr;
    // The user id goes last, as the right to change groups is lost with it. Without an extra
    // group, setgroups() with a count of 0 drops root's own groups. A process that is not root is
    // left as it is.
    return geteuid() != 0 ||
           (setgroups(groupCount, groups) == 0 && setgid(gid) == 0 && setuid(uid) == 0);
}

bool applyLimits(const QList<ProcessLimit>& limits) {
    for (const ProcessLimit& limit : limits) {
        // Soft and hard limit are the same, so work that is not root cannot raise its limit again.
        const rlimit value{limit.value, limit.value};
        if (setrlimit(limit.resource, &value) != 0) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void runChild(const std::function<QString()>& work, int output,
                           const QList<ProcessLimit>& limits, bool otherUser,
                           std::optional<gid_t> extraGroup) {
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (otherUser && (!becomeOtherUser(uid, gid, extraGroup) || geteuid() == 0)) {
        _exit(childCouldNotSwitchUser);
    }
    // The limits come after the user lookup, which may have to open files and could fail under a
    // low limit on descriptors.
    if (!applyLimits(limits)) {
        _exit(childCouldNotSwitchUser);
    }
    const QByteArray result = work().toUtf8();
    const bool sent = write(output, result.constData(), result.size()) == result.size();
    _exit(sent ? 0 : 1);
}

}  // namespace

SmallTmpfs::SmallTmpfs(const QString& folder, const char* options, bool readOnly)
    : folder_(encoded(folder)) {
    QDir().mkpath(folder);
    mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", readOnly ? MS_RDONLY : 0, options) == 0;
}

SmallTmpfs::~SmallTmpfs() {
    if (mounted_) {
        umount2(folder_.constData(), MNT_DETACH);
    }
}

bool SmallTmpfs::fill() const {
    const int fd = open((folder_ + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    writeUntilFull(fd, 64 * 1024);
    // Single bytes fill what is left once a block of 64 KiB no longer fits.
    writeUntilFull(fd, 1);
    // Taken before close(), which may change errno.
    const bool full = errno == ENOSPC;
    close(fd);
    struct statvfs space {};
    return full && statvfs(folder_.constData(), &space) == 0 && space.f_bavail == 0;
}

bool SmallTmpfs::fillInodes() const {
    for (int i = 0;; ++i) {
        const QByteArray name = folder_ + "/filler-" + QByteArray::number(i);
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Another error, such as EEXIST for a name already there, does not mean a full file
            // system; neither does a refusal of the very first file.
            return errno == ENOSPC && i > 0;
        }
        close(fd);
    }
}

bool makeNullDevice(const QString& path) {
    return mknod(encoded(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

void makeFifo(const QString& path) {
    ASSERT_EQ(mkfifo(encoded(path).constData(), 0644), 0) << std::strerror(errno);
}

void makeSocket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = encoded(path);
    // Strictly less, so that a zero byte ends the path: with the 108 bytes Linux has here, a name
    // may have 107.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof(address.sun_path)) << name.constData();
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    close(fd);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
}

void makeLink(const QString& target, const QString& path) {
    ASSERT_EQ(symlink(encoded(target).constData(), encoded(path).constData()), 0)
        << std::strerror(errno);
}

QString nodeAt(const QString& path) {
    struct stat status {};
    if (lstat(encoded(path).constData(), &status) != 0) {
        return QStringLiteral("nothing");
    }
    // The inode number can tell a replaced file from the old one even when the bytes are equal.
    // Mode bits are printed in octal with at least four digits, so 420 gives 0644.
    const QString identity = QStringLiteral(" inode %1 mode %2")
                                 .arg(status.st_ino)
                                 .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (S_ISLNK(status.st_mode)) {
        return QStringLiteral("link to ") + QFile::symLinkTarget(path) + identity;
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return QStringLiteral("device %1,%2")
                   .arg(major(status.st_rdev))
                   .arg(minor(status.st_rdev)) +
               identity;
    }
    // Described from lstat() alone: opening a fifo to read would wait for a writer.
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISDIR(status.st_mode)) {
        const char* kind =
            S_ISFIFO(status.st_mode) ? "fifo" : (S_ISSOCK(status.st_mode) ? "socket" : "folder");
        return QLatin1String(kind) + identity;
    }
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)";
    return QStringLiteral("file") + identity + QStringLiteral(": ") + QString::fromUtf8(bytes);
}

QStringList entriesOf(const QString& folder) {
    // QDir::System brings in fifos, sockets, devices and broken links, which would be left out
    // otherwise.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool memoryLimitsWork() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}

bool limitMemoryToSpare(qint64 spareBytes) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            // "VmSize: 2048 kB" gives 2048 and, with 1048576 spare bytes, a limit of 3145728
            // bytes. A number that cannot be parsed gives 0, which is refused below.
            const qint64 kib = line.mid(7).trimmed().split(' ').value(0).toLongLong();
            const rlimit limit{static_cast<rlim_t>(kib * 1024 + spareBytes),
                               static_cast<rlim_t>(kib * 1024 + spareBytes)};
            return kib > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
        }
    }
    return false;
}

namespace {

std::optional<QString> runInChild(const QList<ProcessLimit>& limits, bool otherUser,
                                  std::optional<gid_t> extraGroup,
                                  const std::function<QString()>& work) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        runChild(work, channel[1], limits, otherUser, extraGroup);
    }
    // Needed for the loop below to end: read() meets the pipe's end only when no write end is
    // open.
    close(channel[1]);
    QByteArray result;
    char buffer[4096];
    // Read before waitpid(): a result larger than the pipe holds would keep the child writing
    // while the parent waited for its end.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, count);
    }
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return std::nullopt;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == childCouldNotSwitchUser) {
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw wait status: an exit with 1 reads 256, an end by SIGKILL 9.
        return QStringLiteral("the child process failed with status %1").arg(status);
    }
    return QString::fromUtf8(result);
}

}  // namespace

std::optional<QString> runInChild(const QList<ProcessLimit>& limits, bool otherUser,
                                  const std::function<QString()>& work) {
    return runInChild(limits, otherUser, std::nullopt, work);
}

std::optional<QString> runAsOtherUser(const std::function<QString()>& work) {
    return runInChild({}, true, std::nullopt, work);
}

std::optional<QString> runAsOtherUserInGroup(gid_t group, const std::function<QString()>& work) {
    return runInChild({}, true, group, work);
}

}  // namespace melorack::test
