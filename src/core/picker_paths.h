// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace melorack {

// Folders as the pickers show and return them: absolute and clean, with no
// trailing separator except for the root folder "/". Empty text stands for
// the current folder.
QString folderPath(const QString& text);

// The drive a path lies on: of the mount points, the longest that is a
// leading part of the path, compared folder by folder. Empty when none is.
QString driveOfPath(const QString& path, const QStringList& mountPoints);

// The folders from `drive` down to `folder`, both included, outermost first.
// `folder` must lie on `drive`.
QStringList foldersFromDriveTo(const QString& drive, const QString& folder);

// A file name in a folder, with exactly one separator between them, also when
// the folder is a root that already ends in one.
QString joinFolderAndName(const QString& folder, const QString& name);

// A file path cut after its last separator: "/lists/mp3s.html" gives
// "/lists/" and "mp3s.html". With no separator the folder is empty, which
// names the current folder.
struct FileLocation {
    QString folder;
    QString name;
};
FileLocation splitFilePath(const QString& path);

}  // namespace melorack
