// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_list.h"

#include <QList>
#include <QString>

#include <optional>

namespace melorack {

// What a table has of a song's tags beyond its artist and title, where a run
// read them. A zero number is one the tags do not have.
struct ExportedTags {
    QString album;
    unsigned int track = 0;
    unsigned int year = 0;
};

// The songs a playlist or a table is made of: the run's songs with the paths
// of their files, and their tags where the run read tags (one per song).
struct ExportedSongs {
    SongList songs;
    std::optional<QList<ExportedTags>> tags;
};

}  // namespace melorack
