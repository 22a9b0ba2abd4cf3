// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tagged_library.h"

#include "tagged_songs.h"

#include <QDir>
#include <QFile>

namespace melorack::bench {

namespace {

using test::TagsToWrite;

// Builds a library of tagged song files that comes out the same for the same arguments.
// makeTaggedLibrary counts through the song numbers, makes each album's folder at its first song
// and writes one file a song, with the bytes rendered for the tags that tagsToWriteFor picks. Both
// functions derive artist and album from the song number alone, so folders and tags agree: song 57
// is track 8 of album 5 by artist 1.
constexpr int songsPerAlbum = 10;
constexpr int albumsPerArtist = 5;
constexpr qsizetype pictureBytes = 300 * 1024;

TagsToWrite tagsToWriteFor(int song, TagMix mix) {
    const int artist = song / (songsPerAlbum * albumsPerArtist);
    TagsToWrite written;
    written.artist = QStringLiteral("Artist %1 Ünïcødé").arg(artist);
    written.title = QStringLiteral("Title %1").arg(song);
    written.album = QStringLiteral("Album %1").arg(song / songsPerAlbum);
    written.track = static_cast<unsigned int>(song % songsPerAlbum + 1);
    written.year = 1990 + static_cast<unsigned int>(artist % 30);
    if (mix == TagMix::Pictures) {
        written.kind = TagsToWrite::Kind::Id3v24;
        written.pictureBytes = pictureBytes;
        return written;
    }
    using Kind = TagsToWrite::Kind;
    using Encoding = TagsToWrite::Encoding;
    // Seven kinds share no factor with the ten songs of an album, so the kinds shift from album to
    // album: song 0 takes entry 0, song 10 entry 3.
    const std::pair<Kind, Encoding> kinds[] = {
        {Kind::Id3v23, Encoding::Latin1}, {Kind::Id3v23, Encoding::Utf16},
        {Kind::Id3v24, Encoding::Utf8},   {Kind::Id3v24, Encoding::Utf16},
        {Kind::Id3v24, Encoding::Latin1}, {Kind::Id3v1, Encoding::Latin1},
        {Kind::None, Encoding::Utf8},
    };
    const auto& [kind, encoding] = kinds[song % std::size(kinds)];
    written.kind = kind;
    written.encoding = encoding;
    if (encoding == Encoding::Latin1) {
        written.artist = QStringLiteral("Artist %1 Ünï").arg(artist);
    }
    return written;
}

}  // namespace

bool makeTaggedLibrary(const QString& folder, int songs, TagMix mix) {
    for (int song = 0; song < songs; ++song) {
        const int album = song / songsPerAlbum;
        const int artist = album / albumsPerArtist;
        const QString albumFolder =
            QStringLiteral("%1/Artist %2/Album %3").arg(folder).arg(artist).arg(album);
        // Songs come in album order, so the folder made at track 1 serves the nine that follow.
        // mkpath makes missing parents too and succeeds on a folder that exists.
        if (song % songsPerAlbum == 0 && !QDir().mkpath(albumFolder)) {
            return false;
        }
        QFile file(QStringLiteral("%1/%2 - Title %3.mp3")
                       .arg(albumFolder)
                       .arg(song % songsPerAlbum + 1, 2, 10, QLatin1Char('0'))
                       .arg(song));
        const QByteArray bytes = test::taggedSongBytes(tagsToWriteFor(song, mix));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace melorack::bench
