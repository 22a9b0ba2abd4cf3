// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <cstdint>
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
    // Whether the folder of this device and inode is one of the unmounted
    // mount points.
    bool isMountPoint(std::uint64_t device, std::uint64_t inode) const;

private:
    struct Point {
        QByteArray path;  // without links
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool exists = false;
    };

    std::vector<Point> points_;
};

}  // namespace melorack
