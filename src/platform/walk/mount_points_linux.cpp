// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mount_points.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::walk {

namespace {

// A field of the mount table, whose space, tab, newline and backslash are
// written as octal escapes ("\040").
QByteArray unescaped(const QByteArray& field) {
    constexpr int escapeLength = 4;
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        if (field[i] == '\\' && i + escapeLength <= field.size()) {
            const int code = field.mid(i + 1, escapeLength - 1).toInt(&octal, 8);
            if (octal) {
                text.append(static_cast<char>(code));
                i += escapeLength - 1;
                continue;
            }
        }
        text.append(field[i]);
    }
    return text;
}

// The mount points the table names, the root's left out.
QList<QByteArray> mountPointsIn(const char* mountInfo) {
    constexpr qsizetype mountPointField = 4;
    QList<QByteArray> points;
    QFile table(QFile::decodeName(mountInfo));
    if (!table.open(QIODevice::ReadOnly)) {
        return points;
    }
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > mountPointField) {
            const QByteArray point = unescaped(fields[mountPointField]);
            if (point.startsWith('/') && point != "/") {
                points.append(point);
            }
        }
    }
    return points;
}

// The identities of the entries `names` in the folder `folder`, each the
// folder's device and the inode its entry gives.
void addEntries(const QByteArray& folder, const QList<QByteArray>& names,
                QSet<FolderIdentity>& identities) {
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    DIR* entries = fstat(fd, &status) == 0 ? fdopendir(fd) : nullptr;
    if (entries == nullptr) {
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (names.contains(QByteArray(entry->d_name))) {
            identities.insert({status.st_dev, entry->d_ino});
        }
    }
    closedir(entries);
}

}  // namespace

MountPoints::MountPoints(const char* mountInfo) {
    QHash<QByteArray, QList<QByteArray>> namesByFolder;
    for (const QByteArray& point : mountPointsIn(mountInfo)) {
        struct stat status {};
        if (stat(point.constData(), &status) == 0) {
            roots_.insert({status.st_dev, status.st_ino});
        }
        const qsizetype cut = point.lastIndexOf('/');
        namesByFolder[cut == 0 ? QByteArray("/") : point.left(cut)].append(point.mid(cut + 1));
    }
    for (auto folder = namesByFolder.cbegin(); folder != namesByFolder.cend(); ++folder) {
        addEntries(folder.key(), folder.value(), covered_);
    }
}

}  // namespace melorack::walk
