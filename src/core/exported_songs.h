// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_list.h"

#include <QByteArrayView>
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

// Hears of each song of a run as it is made, in listing order, on the thread
// that makes the songs: its entry as the page shows it (its own bytes, as
// SongList keeps them), the path of its file as the walk gave it, and in a
// run with tags what a table shows of them (null in a run without tags).
class ExportedSongSink {
public:
    virtual void addSong(QByteArrayView entry, QByteArrayView path, const ExportedTags* tags) = 0;

protected:
    ExportedSongSink() = default;
    ~ExportedSongSink() = default;
    ExportedSongSink(const ExportedSongSink&) = default;
    ExportedSongSink& operator=(const ExportedSongSink&) = default;
};

}  // namespace melorack
