// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "folder_identities.h"

#include <QByteArray>

#include <vector>

namespace melorack {

inline constexpr const char* systemFstab = "/etc/fstab";

// The mount points the file system table (/etc/fstab) names that nothing is
// mounted on now (by /proc/self/mounts): their folders are empty stand-ins for
// a drive or a share that is not there, and listing one would give a page of
// no songs.
class UnmountedFolders {
public:
    UnmountedFolders() = default;
    // Reads the table at `fstab`; a table that cannot be read names none.
    explicit UnmountedFolders(const QByteArray& fstab);

    // The unmounted mount point at or above `path` (local 8-bit encoded,
    // absolute or relative to the current directory), or empty.
    QByteArray mountPointOf(const QByteArray& path) const;
    // Whether the folder with `identity` is one of the unmounted mount points.
    bool isMountPoint(walk::FolderIdentity identity) const;

private:
    struct Point {
        QByteArray path;  // without links
        walk::FolderIdentity identity;
        bool exists = false;
    };

    std::vector<Point> points_;
};

}  // namespace melorack
