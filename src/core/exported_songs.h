#pragma once

#include "song_list.h"

#include <QList>
#include <QString>

#include <optional>

namespace melorack {

// What a song's tags say, where a run read them.
struct SongTags {
    QString album;
    QString track;
    QString year;
};

// The songs a playlist or a table is made of: the run's songs with the paths
// of their files, and their tags where the run read tags (one per song).
struct ExportedSongs {
    SongList songs;
    std::optional<QList<SongTags>> tags;
};

}  // namespace melorack
