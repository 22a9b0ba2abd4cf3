// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_tags.h"

#include <QByteArrayView>
#include <QString>

namespace melorack {

// A song as a run with tags names it: its entry, "Artist - Title", and its
// artist, by which the artist list counts it.
struct NamedSong {
    QString entry;
    QString artist;
};

// Names the song at `path` (its bytes) in the listed folder `folder` (its
// bytes), whose file-name rule gave `fileEntry`. What the tags lack comes
// from the file name; a file-name artist that is a track number ("01 -
// Epic") gives way to the folder above the song's album, or else to the
// song's own folder. Without any tag the entry is the file name's.
NamedSong nameSong(const QString& fileEntry, QByteArrayView path, QByteArrayView folder,
                   const SongTags& tags);

// Whether tags name their song alone, file and folder aside: they have both
// an artist and a title.
bool namesItsSong(const SongTags& tags);
// The song that tags name alone.
NamedSong songOfTags(const SongTags& tags);

}  // namespace melorack
