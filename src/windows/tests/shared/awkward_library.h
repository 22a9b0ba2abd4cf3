// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace melorack::test {

// A music folder with what real libraries hold and a walk must survive:
// links that loop back to an ancestor, a broken link ending in ".mp3", a
// folder named like a song, a file named only ".mp3", a 255-byte name,
// folders nested 40 deep, names with a newline, invalid UTF-8, HTML
// characters, quotes and leading spaces, and a pipe named like a song.
struct AwkwardLibrary {
    // Makes the library in `folder`, which must not exist yet.
    explicit AwkwardLibrary(const QString& folder);
    // Removes the folder and all in it by their raw names, which Qt cannot
    // spell where they are not valid UTF-8.
    ~AwkwardLibrary();
    AwkwardLibrary(const AwkwardLibrary&) = delete;
    AwkwardLibrary& operator=(const AwkwardLibrary&) = delete;

    QByteArray root;
    // Every real MP3 file, in listing order, as raw paths from `folder` on.
    QList<QByteArray> songPaths;
    // The song entries the list shows for them, in the same order.
    QList<QString> songs;
};

}  // namespace melorack::test
