// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace melorack::bench {

// What makeSyntheticTree made.
struct TreeCounts {
    qint64 songs = 0;
    qint64 otherFiles = 0;
    qint64 folders = 0;
};

// Makes a music library of `songCount` empty MP3 files under `root` (which
// must exist): one folder per artist, five albums each, ten songs an album,
// plus a cover image and a text file in every album folder. A share of the
// names holds non-ASCII letters, "&", commas, and upper-case ".MP3".
// The song files are named "<artist> - <number> <title>.mp3".
TreeCounts makeSyntheticTree(const QByteArray& root, qint64 songCount);

// Makes one folder of `songCount` empty MP3 files under `root` (which must
// exist), as a collection with no folders holds them: "big folder/<artist> -
// <number> <title>.mp3". Gives the folder.
QByteArray makeBigFolder(const QByteArray& root, qint64 songCount);

}  // namespace melorack::bench
