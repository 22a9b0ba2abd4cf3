// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace melorack::test {

// A folder served as a music library on a network share is (the user-space
// file system slow_share_fs.py): `source` read-only at `mountPoint`, every
// lookup, folder read and open `delayMs` slower, nothing cached. Unmounted at
// the end.
class SlowShare {
public:
    // Whether a user-space file system can be mounted here: /dev/fuse, and
    // Python with fusepy. Where it can, a share that does not mount is a
    // fault, not a reason to skip.
    static bool fuseAvailable();

    SlowShare(const QString& source, const QString& mountPoint, int delayMs);
    ~SlowShare();
    SlowShare(const SlowShare&) = delete;
    SlowShare& operator=(const SlowShare&) = delete;

    bool isMounted() const { return mounted_; }

private:
    QString mountPoint_;
    std::unique_ptr<QProcess> server_;
    bool mounted_ = false;
};

inline constexpr const char* slowShareSkipMessage =
    "mounting the slow share needs /dev/fuse, fuse3 and Debian's python3-fusepy: the slow share "
    "check is skipped";

}  // namespace melorack::test
