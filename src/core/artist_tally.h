// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "song_list.h"

#include <optional>
#include <stop_token>

namespace melorack {

// The artist part of a song entry (its bytes) named "artist - title": the text before
// the first " - ", or before the first ", " when that comes earlier
// ("Smith, John - Hit" is by "Smith"). An entry without " - " is by the text
// before its first ", ", or by the whole entry.
QByteArrayView artistOf(QByteArrayView song);

// One artist entry, "Beatles (12)", per run of consecutive songs by one
// artist, in list order. Artists are compared without regard to letter case
// and to how their accented letters are composed (Unicode normalisation form
// C); an entry keeps the spelling of its run's first song.
QStringList tallyArtists(const SongList& songs);
// The same, given up as soon as `stop` is asked: nothing then.
std::optional<QStringList> tallyArtists(const SongList& songs, const std::stop_token& stop);

// One artist entry per artist, counting each song of the artist wherever it
// lies; `artists` holds each song's artist. Artists are compared as above;
// the entries are sorted in the user's collation, numbers in numeric order
// (in the C locale, whose collation is the characters' order, in English).
QStringList tallyEachArtist(const SongList& artists);
std::optional<QStringList> tallyEachArtist(const SongList& artists, const std::stop_token& stop);

}  // namespace melorack
