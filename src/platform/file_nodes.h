// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// What the program does with the nodes of the file system it writes and reads.
// Only regular files (or links to them) are read or replaced: a device, a
// FIFO, a socket or a folder at such a path is left exactly as it is, and is
// never opened in a way that could wait.

// An open file descriptor, or -1 and the reason it could not be opened;
// `missing` when nothing is at the path.
struct OpenedFile {
    int fd = -1;
    QString error;
    bool missing = false;
};

// Why a new regular file may not take the place of `path`: empty when the path
// names a regular file the user may write, a link to one, or nothing yet. A
// path that leads through one of /proc's links to an open file (/dev/stdout,
// /dev/fd/N, /proc/PID/fd/N) is not a regular file: what the descriptor
// writes to is no page.
QString replaceRefusal(const QString& path);

// Creates `path` exclusively for writing, never through a link and never
// opening what is already there. A regular file already at the path (left by
// an earlier run that was stopped) is removed first; anything else stays and
// the creation fails.
OpenedFile createNewFile(const QString& path);

// Opens a regular file (or a link to one) for reading.
OpenedFile openRegularFileForReading(const QString& path);

// Brings the file's data to the disk: empty, or the system's reason.
QString syncToDisk(int fd);

// Starts writing the file's data to the disk without waiting for it, so
// that a later syncToDisk() has little left to wait for. Only a hint: a
// file system that cannot says nothing.
void startWritingToDisk(int fd);

// The current folder, decoded from its bytes.
QString currentFolder();

// Whether `path` names a folder (or a link to one).
bool isFolder(const QString& path);

// Makes the folder `path` and the folders above it that are missing, each for
// its owner alone. Empty when the folder is there afterwards; otherwise the
// system's reason for the first folder that could not be made, followed by
// its path when that is one above `path`.
QString makeFolders(const QString& path);

// Removes `path` when it names a regular file; a link, a folder or any other
// node stays.
void removeRegularFile(const QString& path);

// Whether `a` and `b` name one file: the same path once ".." and the links
// on the way, the last one too, are followed, or the same device and inode
// (a hard link).
bool sameFile(const QString& a, const QString& b);

// Whether new files may be made in `folder`.
bool mayCreateIn(const QString& folder);

// Makes a folder that only this user may enter, with a name no other process
// has, in `parent`: its path, or empty and the system's reason in `error`.
QString makePrivateFolder(const QString& parent, QString& error);

// Removes `folder` when it is empty.
void removeEmptyFolder(const QString& folder);

}  // namespace melorack
