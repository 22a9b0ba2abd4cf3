// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_export_lines.h"

#include "playlist_text.h"
#include "table_text.h"

#include <utility>

namespace melorack {

// Makes the text of a playlist or table one song at a time, passing each to the playlist or table
// functions according to the kind. Between songs it keeps the cleaned folder in path_, so one
// object must not be used by two threads at once.
SongExportLines::SongExportLines(ExportKind kind, QByteArray playlistFolder,
                                 QByteArray currentFolder)
    : kind_(kind),
      playlistFolder_(std::move(playlistFolder)),
      currentFolder_(std::move(currentFolder)) {}

void SongExportLines::appendHead(QByteArray& text, bool withTags) const {
    if (kind_ == ExportKind::Playlist) {
        appendPlaylistHead(text);
    } else {
        appendTableHeader(text, withTags);
    }
}

void SongExportLines::appendSong(QByteArray& text, QByteArrayView entry, QByteArrayView folder,
                                 QByteArrayView name, const ExportedTags* tags) {
    // Without haveFolder_, a first song with an empty folder would match the empty folder_ and
    // path_ would never be set up.
    if (!haveFolder_ || folder != folder_) {
        haveFolder_ = true;
        folder_ = folder.toByteArray();
        path_ = cleanAbsolutePath(folder, currentFolder_);
        if (!path_.endsWith('/')) {
            path_.append('/');
        }
        folderLength_ = path_.size();
    }
    // Cuts off the last song's name: "/m/a/one.ogg" goes back to the 5 bytes of "/m/a/".
    path_.resize(folderLength_);
    path_.append(name);
    if (kind_ == ExportKind::Playlist) {
        appendPlaylistSong(text, entry, path_, playlistFolder_);
    } else {
        appendTableRow(text, entry, path_, tags);
    }
}

}  // namespace melorack
