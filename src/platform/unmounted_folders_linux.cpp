// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unmounted_folders.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>

#include <mntent.h>
#include <sys/stat.h>

namespace melorack {

namespace {

// The folders a mount table names, each as the table writes it.
template <typename Keep>
std::vector<QByteArray> mountPointsIn(const char* table, Keep keep) {
    std::vector<QByteArray> points;
    const std::unique_ptr<FILE, decltype(&endmntent)> file(setmntent(table, "re"), &endmntent);
    if (!file) {
        return points;
    }
    mntent entry{};
    std::array<char, 4096> buffer{};
    while (getmntent_r(file.get(), &entry, buffer.data(), static_cast<int>(buffer.size()))) {
        // An entry without a folder, as swap often is, has a word such as "none" here. The entry
        // points into `buffer`, which the next round overwrites, so the name is copied.
        if (entry.mnt_dir[0] == '/' && keep(entry)) {
            points.emplace_back(entry.mnt_dir);
        }
    }
    return points;
}

QByteArray resolved(const QByteArray& path) {
    // Given no buffer, realpath() allocates the result, which free() must release. A path that
    // does not exist gives an empty result.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.constData(), nullptr),
                                                           &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

// `path` as an absolute path with the links of its longest existing part
// resolved: a folder below a mount point need not exist to lie below it.
QByteArray withoutLinks(const QByteArray& path) {
    QByteArray existing = QFile::encodeName(QDir::cleanPath(
        QDir::current().absoluteFilePath(QFile::decodeName(path.isEmpty() ? "/" : path))));
    QByteArray rest;
    while (existing.size() > 1) {
        if (const QByteArray real = resolved(existing); !real.isEmpty()) {
            // With only /mnt there, "/mnt/usb/Music" is cut twice, `rest` grows to "/usb/Music",
            // and the two are joined again. A root counts as empty here, or the result would begin
            // with two slashes.
            return (real == "/" ? QByteArray() : real) + rest;
        }
        const qsizetype cut = existing.lastIndexOf('/');
        rest.prepend(existing.mid(cut));
        // Keeps the "/" when the cut is at 0, which ends the loop.
        existing.truncate(std::max<qsizetype>(cut, 1));
    }
    return rest.isEmpty() ? QByteArray("/") : rest;
}

bool isAtOrBelow(const QByteArray& path, const QByteArray& folder) {
    // The separator must follow: "/mnt/usb2" is not below "/mnt/usb". Being longer than `folder`
    // is certain here, as equal paths have matched already.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == '/');
}

}  // namespace

UnmountedFolders::UnmountedFolders(const QByteArray& fstab) {
    const std::vector<QByteArray> named = mountPointsIn(fstab.constData(), [](const mntent& entry) {
        return std::string_view(entry.mnt_type) != "swap" && std::string_view(entry.mnt_dir) != "/";
    });
    if (named.empty()) {
        return;
    }
    std::set<QByteArray> mounted;
    for (const QByteArray& point :
         mountPointsIn("/proc/self/mounts", [](const mntent&) { return true; })) {
        mounted.insert(point);
    }
    for (const QByteArray& point : named) {
        Point unmounted{withoutLinks(point), 0, 0, false};
        // The table may name a mount point through a link while the system lists it without, so
        // both spellings are looked up.
        if (mounted.count(point) > 0 || mounted.count(unmounted.path) > 0) {
            continue;
        }
        struct stat status {};
        // A point whose folder is missing is still kept: mountPointOf() matches it by path, while
        // `exists` keeps isMountPoint() from comparing its zero numbers.
        if (stat(unmounted.path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            unmounted.device = status.st_dev;
            unmounted.inode = status.st_ino;
            unmounted.exists = true;
        }
        points_.push_back(std::move(unmounted));
    }
}

QByteArray UnmountedFolders::mountPointOf(const QByteArray& path) const {
    if (points_.empty()) {
        return {};
    }
    // Resolved the same way as the stored points, or a path through a link would not match. The
    // first match in table order is returned.
    const QByteArray resolved = withoutLinks(path);
    for (const Point& point : points_) {
        if (isAtOrBelow(resolved, point.path)) {
            return point.path;
        }
    }
    return {};
}

bool UnmountedFolders::isMountPoint(std::uint64_t device, std::uint64_t inode) const {
    return std::any_of(points_.begin(), points_.end(), [device, inode](const Point& point) {
        return point.exists && point.device == device && point.inode == inode;
    });
}

}  // namespace melorack
