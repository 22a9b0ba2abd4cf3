// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_paths.h"

#include "file_nodes.h"
#include "profile_folder.h"

#include <QDir>

namespace melorack {

namespace {

// Works on folder paths as text: makes typed text absolute, finds the mount point a path lies
// under, lists the folders between the two, and joins or cuts paths at the separator. driveOfPath
// and foldersFromDriveTo clean their paths before comparing or measuring them, so that a trailing
// or doubled separator cannot spoil a match or a length.
bool liesOn(const QString& path, const QString& mountPoint) {
    if (mountPoint == QStringLiteral("/")) {
        return path.startsWith(pathSeparator);
    }
    // The added separator keeps /mnt/ab from counting as a path on /mnt/a.
    return path == mountPoint || path.startsWith(mountPoint + pathSeparator);
}

}  // namespace

QString folderPath(const QString& text) {
    if (QDir::isAbsolutePath(text)) {
        return QDir::cleanPath(text);
    }
    return QDir::cleanPath(joinFolderAndName(currentFolder(), text));
}

QString driveOfPath(const QString& path, const QStringList& mountPoints) {
    const QString clean = QDir::cleanPath(path);
    QString drive;
    qsizetype longest = -1;
    for (const QString& point : mountPoints) {
        const QString cleanPoint = QDir::cleanPath(point);
        // With / and /mnt/usb, the path /mnt/usb/x lies on both and the longer one wins; of two
        // equally long, the first stays. The point is returned as it was given, not cleaned.
        if (!cleanPoint.isEmpty() && cleanPoint.size() > longest && liesOn(clean, cleanPoint)) {
            drive = point;
            longest = cleanPoint.size();
        }
    }
    return drive;
}

QStringList foldersFromDriveTo(const QString& drive, const QString& folder) {
    const QString root = QDir::cleanPath(drive);
    QStringList folders{root};
    // Drive / and folder /a/b leave "a/b", drive /mnt and folder /mnt/a leave "/a"; skipping empty
    // parts lets both split alike. When the two are the same folder nothing is left, and the list
    // holds the root alone.
    const QString below = QDir::cleanPath(folder).mid(root.size());
    for (const QString& name : below.split(pathSeparator, Qt::SkipEmptyParts)) {
        folders.append(joinFolderAndName(folders.last(), name));
    }
    return folders;
}

QString joinFolderAndName(const QString& folder, const QString& name) {
    if (folder.endsWith(pathSeparator)) {
        return folder + name;
    }
    return folder + pathSeparator + name;
}

FileLocation splitFilePath(const QString& path) {
    // With no separator lastIndexOf gives -1, so cut is 0 and the whole path becomes the name.
    const qsizetype cut = path.lastIndexOf(pathSeparator) + 1;
    return {path.left(cut), path.mid(cut)};
}

}  // namespace melorack
