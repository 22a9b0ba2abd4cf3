// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mounted_drives.h"

#include "path_bytes.h"
#include "profile_folder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <mntent.h>
#include <sys/statvfs.h>

namespace melorack {

namespace {

// Kernel, memory and container file systems, and the read-only images that
// packages are mounted from.
bool isPseudoFileSystem(const QByteArray& type) {
    static constexpr const char* pseudo[] = {
        "autofs",     "binfmt_misc", "bpf",      "cgroup",   "cgroup2", "configfs",
        "debugfs",    "devpts",      "devtmpfs", "efivarfs", "fusectl", "hugetlbfs",
        "mqueue",     "nsfs",        "overlay",  "proc",     "pstore",  "ramfs",
        "rpc_pipefs", "securityfs",  "squashfs", "sysfs",    "tmpfs",   "tracefs",
    };
    return std::any_of(std::begin(pseudo), std::end(pseudo),
                       [&type](const char* name) { return type == name; });
}

bool isUnder(const QString& path, const char* folder) {
    const QString parent = QLatin1String(folder);
    return path == parent || path.startsWith(parent + pathSeparator);
}

bool isSystemFolder(const QString& mountPoint) {
    // Some systems mount removable drives below /run/media.
    if (isUnder(mountPoint, "/run/media")) {
        return false;
    }
    for (const char* folder : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lock"}) {
        if (isUnder(mountPoint, folder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isBrowsableVolume(const QString& mountPoint, const QByteArray& fileSystemType) {
    return !isPseudoFileSystem(fileSystemType) && !isSystemFolder(mountPoint);
}

// The mount table is read as bytes, so that a mount point whose name is not
// UTF-8 is listed under a name that leads back to it.
QStringList MountedDrives::mountPoints() {
    QStringList others;
    FILE* table = setmntent("/proc/self/mounts", "re");
    std::vector<char> buffer(64 * 1024);
    mntent entry{};
    while (table != nullptr &&
           getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size())) != nullptr) {
        const QString point = decodePathBytes(entry.mnt_dir);
        struct statvfs space {};
        if (point != QStringLiteral("/") && isBrowsableVolume(point, entry.mnt_type) &&
            !others.contains(point) && statvfs(entry.mnt_dir, &space) == 0) {
            others.append(point);
        }
    }
    if (table != nullptr) {
        endmntent(table);
    }
    std::sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return QStringList{QStringLiteral("/")} + others;
}

}  // namespace melorack
