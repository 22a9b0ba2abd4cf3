// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"
#include "song_export.h"

#include <QByteArray>
#include <QByteArrayView>

namespace melorack {

// The lines of one playlist or table, song by song. The songs of one folder
// come in a row: the folder is made absolute and clean once for them all.
class SongExportLines {
public:
    // `playlistFolder` is the playlist's own folder, absolute and clean;
    // relative paths are taken from `currentFolder`.
    SongExportLines(ExportKind kind, QByteArray playlistFolder, QByteArray currentFolder);

    // The first line: the playlist's head, or the table's header row.
    void appendHead(QByteArray& text, bool withTags) const;
    // One song whose file is `name` in `folder` (the path up to its last
    // "/", as the walk gave it); `tags` for a table with tags, or null.
    void appendSong(QByteArray& text, QByteArrayView entry, QByteArrayView folder,
                    QByteArrayView name, const ExportedTags* tags);

private:
    ExportKind kind_;
    QByteArray playlistFolder_;
    QByteArray currentFolder_;
    bool haveFolder_ = false;
    QByteArray folder_;           // the folder of the songs last given, as given
    QByteArray path_;             // that folder clean, "/" at its end, then the song's name
    qsizetype folderLength_ = 0;  // the clean folder's part of path_
};

}  // namespace melorack
