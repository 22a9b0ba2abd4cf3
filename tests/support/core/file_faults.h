// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace melorack::test {

// A 1 MiB tmpfs mounted over a folder for one test, unmounted at the end;
// `options` may limit it otherwise (its inodes, say), and `readOnly` makes one
// that cannot be written. Mounting needs root; where it fails, isMounted() is
// false and the test is to be skipped.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const QString& folder, const char* options = "size=1m",
                        bool readOnly = false);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool isMounted() const { return mounted_; }
    // Writes a file until not one more byte fits; false when it never filled.
    bool fill() const;
    // Makes empty files until not one more fits; false when it never filled.
    bool fillInodes() const;

private:
    QByteArray folder_;
    bool mounted_ = false;
};

inline constexpr const char* tmpfsSkipMessage =
    "mounting a tmpfs needs root (CAP_SYS_ADMIN): the full file system check is skipped";
inline constexpr const char* deviceSkipMessage =
    "making a device node needs root (CAP_MKNOD): the device check is skipped";

// A character device like /dev/null's (1, 3); false where it may not be made.
bool makeNullDevice(const QString& path);
void makeFifo(const QString& path);
void makeSocket(const QString& path);
void makeLink(const QString& target, const QString& path);

// What is at `path`, without following a link: its kind, identity and, for a
// regular file, its bytes. Two equal descriptions mean the node is untouched.
QString nodeAt(const QString& path);

// The names in `folder`, hidden ones too, in name order.
QStringList entriesOf(const QString& folder);

// Whether a limit on memory can be tried here: not under the sanitizers,
// which reserve more address space up front than any such limit allows.
bool memoryLimitsWork();
inline constexpr const char* memoryLimitSkipMessage =
    "the sanitizers reserve more address space than a limit on memory allows: "
    "the low memory check is skipped";

// Limits this process's address space to what it holds now and `spareBytes`
// more, as `ulimit -v` does; false when it could not.
bool limitMemoryToSpare(qint64 spareBytes);

// Runs `work` in a child process as a user other than root ("nobody" when the
// test runs as root) and gives back what it returned; nothing when the child
// could not become such a user.
std::optional<QString> runAsOtherUser(const std::function<QString()>& work);
// The same, the other user also belonging to the group `group`.
std::optional<QString> runAsOtherUserInGroup(gid_t group, const std::function<QString()>& work);

// A limit of the process (setrlimit), as `ulimit` sets it.
struct ProcessLimit {
    int resource;  // RLIMIT_NOFILE, RLIMIT_NPROC, ...
    unsigned long value;
};

// Runs `work` in a child process under `limits`, as a user other than root
// when `otherUser` is set, and gives back what it returned; nothing when the
// child could not be set up so.
std::optional<QString> runInChild(const QList<ProcessLimit>& limits, bool otherUser,
                                  const std::function<QString()>& work);

}  // namespace melorack::test
