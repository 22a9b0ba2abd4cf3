// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fuse_skip_message.h"

#include <QString>

#include <sys/types.h>

namespace melorack::test {

// The folder `source` mounted read-only at `mountPoint` for one test through
// a user-space file system (failing_fs.py) whose folders named after an
// error fail with it, as a broken disk or a server would: "EIO" cannot be
// opened, "EIO when read" opens but its entries cannot be read; a song named
// after an error ("ENOENT.mp3") is listed in its folder but its stat fails
// with it, as that of a song gone since its folder was read. Where FUSE or
// python3-fusepy is missing, isMounted() is false and the test is to be
// skipped.
class FailingFileSystem {
public:
    // What inode numbers its folders report: their own, or one and the same,
    // as some shares that pass a host's numbers through under one device do.
    enum class FolderInodes { Own, OneForAll };

    FailingFileSystem(const QString& source, const QString& mountPoint,
                      FolderInodes inodes = FolderInodes::Own);
    ~FailingFileSystem();
    FailingFileSystem(const FailingFileSystem&) = delete;
    FailingFileSystem& operator=(const FailingFileSystem&) = delete;

    bool isMounted() const { return mounted_; }

private:
    QString mountPoint_;
    pid_t server_ = -1;
    bool mounted_ = false;
};

}  // namespace melorack::test
