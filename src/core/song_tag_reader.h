// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_tags.h"

#include <QByteArrayView>
#include <QString>

#include <stop_token>

#include <sys/stat.h>

namespace melorack {

// The tags of one song, or why its file could not be read.
struct SongTagsRead {
    SongTags tags;
    QString failure;  // empty, or the system's reason the file could not be read
};

// Reads the tags of the song at `path` (its bytes), whose status the caller
// took: ID3v2, then APEv2, then ID3v1, field by field, and nothing of the
// audio. Only a regular file is opened, and only if it is still the file the
// status names; a damaged tag gives no tags, never a read past the file. A
// stop gives up the reading at its next block.
SongTagsRead readSongTags(QByteArrayView path, const struct stat& status,
                          const std::stop_token& stop);
// The same for the song `name` (NUL-ended) in the open folder `folderFd`, at
// `path`.
SongTagsRead readSongTagsAt(int folderFd, const char* name, QByteArrayView path,
                            const struct stat& status, const std::stop_token& stop);

}  // namespace melorack
