// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace melorack::test {

// The tags a song file is written with, by the same library the program
// reads them with.
struct TagsToWrite {
    enum class Kind { Id3v23, Id3v24, Id3v1, Ape, None };
    enum class Encoding { Latin1, Utf16, Utf8 };

    Kind kind = Kind::Id3v24;
    Encoding encoding = Encoding::Utf8;
    QString artist = QString();
    QString title = QString();
    QString album = QString();
    unsigned int track = 0;
    unsigned int year = 0;
    qsizetype pictureBytes = 0;  // a cover picture of this size, in ID3v2
};

// A few silent MPEG audio frames, the body of a song file.
QByteArray silentFrames();

// The bytes of a song file holding silent frames and the tags, rendered by
// the tag library in memory: for many files at once.
QByteArray taggedSongBytes(const TagsToWrite& written);

// Writes a song file at `path` (its bytes) holding silent frames and the
// tags; false when it could not be written.
bool writeTaggedSong(const QByteArray& path, const TagsToWrite& written);

// The same with ID3v2.4 tags of an artist and a title (none where empty),
// its folders made.
bool writeTaggedSong(const QString& path, const QString& artist, const QString& title);

}  // namespace melorack::test
