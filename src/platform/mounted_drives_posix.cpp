/*
 * Lists the mount points offered for browsing. The volumes Qt reports pass two filters, one on
 * file system type and one on the mount point's place in the tree, and the survivors are sorted
 * behind "/", which heads the list whatever its own type.
 */
#include "platform/mounted_drives.h"

#include "platform/profile_folder.h"

#include <QStorageInfo>

#include <algorithm>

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
    // The separator is added before the prefix test so that "/dev" covers "/dev/shm" but not
    // "/development".
    const QString parent = QLatin1String(folder);
    return path == parent || path.startsWith(parent + pathSeparator);
}

bool isSystemFolder(const QString& mountPoint) {
    // Some systems mount removable drives below /run/media.
    if (isUnder(mountPoint, "/run/media")) {
        // This must come before the loop, whose "/run" entry would otherwise hide these drives
        // too.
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

QStringList MountedDrives::mountPoints() {
    QStringList others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString point = volume.rootPath();
        // "/" is left out here because it is put in front below; a point mounted over more than
        // once is listed once.
        if (volume.isValid() && volume.isReady() && point != QStringLiteral("/") &&
            isBrowsableVolume(point, volume.fileSystemType()) && !others.contains(point)) {
            others.append(point);
        }
    }
    std::sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return QStringList{QStringLiteral("/")} + others;
}

}  // namespace melorack
