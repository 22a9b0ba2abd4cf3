// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace melorack {

// The bytes of an extended M3U playlist, line by line, each line ending in LF.

// "#EXTM3U", the first line.
void appendPlaylistHead(QByteArray& text);

// One song: "#EXTINF:-1," and its entry as the page shows it, then its path.
// `path` and `playlistFolder` are absolute and clean (see cleanAbsolutePath);
// a song under the playlist's folder gets a path relative to it, one whose
// first character would be "#" begins with "./" so that no player takes it
// for a comment. The path keeps its own bytes. False, and nothing appended,
// for a path that holds a line break, which no line of a playlist can hold.
bool appendPlaylistSong(QByteArray& text, QByteArrayView entry, QByteArrayView path,
                        QByteArrayView playlistFolder);

// `path` made absolute from `currentFolder` (itself absolute), without "."
// and ".." parts and without repeated or trailing "/".
QByteArray cleanAbsolutePath(QByteArrayView path, QByteArrayView currentFolder);

// The folder of a clean absolute path: "/" for a file in the root.
QByteArray folderOfPath(QByteArrayView cleanPath);

}  // namespace melorack
