// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tagged_library.h"

#include "tagged_songs.h"

#include <QDir>
#include <QFile>

namespace melorack::bench {

namespace {

using test::SongTagSpec;

constexpr int songsPerAlbum = 10;
constexpr int albumsPerArtist = 5;
constexpr qsizetype pictureBytes = 300 * 1024;

SongTagSpec specOf(int song, TagMix mix) {
    const int artist = song / (songsPerAlbum * albumsPerArtist);
    SongTagSpec spec;
    spec.artist = QStringLiteral("Artist %1 Ünïcødé").arg(artist);
    spec.title = QStringLiteral("Title %1").arg(song);
    spec.album = QStringLiteral("Album %1").arg(song / songsPerAlbum);
    spec.track = static_cast<unsigned int>(song % songsPerAlbum + 1);
    spec.year = 1990 + static_cast<unsigned int>(artist % 30);
    if (mix == TagMix::Pictures) {
        spec.kind = SongTagSpec::Kind::Id3v24;
        spec.pictureBytes = pictureBytes;
        return spec;
    }
    using Kind = SongTagSpec::Kind;
    using Encoding = SongTagSpec::Encoding;
    const std::pair<Kind, Encoding> kinds[] = {
        {Kind::Id3v23, Encoding::Latin1}, {Kind::Id3v23, Encoding::Utf16},
        {Kind::Id3v24, Encoding::Utf8},   {Kind::Id3v24, Encoding::Utf16},
        {Kind::Id3v24, Encoding::Latin1}, {Kind::Id3v1, Encoding::Latin1},
        {Kind::None, Encoding::Utf8},
    };
    const auto& [kind, encoding] = kinds[song % std::size(kinds)];
    spec.kind = kind;
    spec.encoding = encoding;
    if (encoding == Encoding::Latin1) {
        spec.artist = QStringLiteral("Artist %1 Ünï").arg(artist);
    }
    return spec;
}

}  // namespace

bool makeTaggedLibrary(const QString& folder, int songs, TagMix mix) {
    for (int song = 0; song < songs; ++song) {
        const int album = song / songsPerAlbum;
        const int artist = album / albumsPerArtist;
        const QString albumFolder =
            QStringLiteral("%1/Artist %2/Album %3").arg(folder).arg(artist).arg(album);
        if (song % songsPerAlbum == 0 && !QDir().mkpath(albumFolder)) {
            return false;
        }
        QFile file(QStringLiteral("%1/%2 - Title %3.mp3")
                       .arg(albumFolder)
                       .arg(song % songsPerAlbum + 1, 2, 10, QLatin1Char('0'))
                       .arg(song));
        const QByteArray bytes = test::taggedSongBytes(specOf(song, mix));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace melorack::bench
