// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"

#include <QByteArray>
#include <QByteArrayView>

namespace melorack {

// The bytes of a table of songs as RFC 4180 has it: UTF-8 without a byte
// order mark, each row ending in CR LF, a field quoted where it holds a
// comma, a quote or a line break, and its quotes doubled.

// The header row: Artist, Title, File, and with tags Album, Track, Year.
void appendTableHeader(QByteArray& text, bool withTags);

// One song's row. `entry` is split as the artist tally splits it (a song
// without " - " has no artist); `path` is the whole path of its file. Bytes
// that are not UTF-8 show as U+FFFD, as on the page. A field that begins
// with "=", "+", "-" or "@" gets a "'" in front, so that a spreadsheet shows
// it as text and never runs it as a formula.
void appendTableRow(QByteArray& text, QByteArrayView entry, QByteArrayView path,
                    const ExportedTags* tags);

// The artist and the title of an entry, as the table splits it.
struct ArtistAndTitle {
    QByteArrayView artist;
    QByteArrayView title;
};
ArtistAndTitle splitEntry(QByteArrayView entry);

}  // namespace melorack
