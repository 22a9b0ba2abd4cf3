// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"
#include "listed_folder.h"
#include "song_entry.h"
#include "song_list.h"
#include "song_tags.h"
#include "tagged_song.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace melorack {

class LineWriter;

// A song of a run with tags as its entry, its artist and its page line,
// each as the files hold it, one after the other in one block.
struct NamedLine {
    QByteArray bytes;
    qsizetype entryEnd = 0;
    qsizetype artistEnd = 0;

    QByteArrayView entry() const { return QByteArrayView(bytes).first(entryEnd); }
    QByteArrayView artist() const {
        return QByteArrayView(bytes).sliced(entryEnd, artistEnd - entryEnd);
    }
    QByteArrayView line() const { return QByteArrayView(bytes).sliced(artistEnd); }
};

// A song's line as nameTagged() names it, each part viewed where it lies.
struct NamedParts {
    QByteArrayView entry;
    QByteArrayView artist;
    QByteArrayView line;
};

// The file name of a whole path of the listed folder with an MP3 extension
// in ASCII, in valid UTF-8, and whether its entry is the name as it stands
// without the extension.
struct PlainName {
    QByteArrayView fileName;
    QByteArrayView extension;
    bool asItStands = false;
};

// Turns the listing, line by line, into the song entries and writes each
// song's page line to the body file.
class SongCollector {
public:
    // With `keepPaths` each song keeps the path of its file; `eachSong`, when
    // given, hears of each song with its file as it is added.
    SongCollector(const ListedFolder& folder, LineWriter& body, bool keepPaths = false,
                  ExportedSongSink* eachSong = nullptr);

    // One path as the listing holds it. A name with a line break in it
    // comes in pieces, as the listing read back line by line gives it.
    void addPath(QByteArrayView path);
    // One line of the listing, without its line break.
    void addLine(QByteArrayView line);
    // One path of a run with tags: the song is named by its tags where it
    // has them, and its artist kept for the artist list.
    void addTaggedPath(QByteArrayView path, const SongTags& tags);
    // From any thread: a path of a run with tags named as addTaggedPath()
    // names it, with its page line, where its file name alone gives its entry
    // (almost every path); nothing otherwise.
    std::optional<NamedLine> nameTagged(QByteArrayView path, const SongTags& tags) const;
    // A path of a run with tags that nameTagged() named; its tags are needed
    // only where keepsTags().
    void addNamedLine(QByteArrayView path, const NamedParts& song, const SongTags* tags);
    // Whether the collector keeps or tells what a table shows of each
    // song's tags.
    bool keepsTags() const { return exportedTags_.has_value() || eachSong_ != nullptr; }
    // Lines of the listing, each with its line break; a line in double
    // quotes stands for a path with line breaks in it.
    void addListingLines(QByteArrayView lines);

    qsizetype songCount() const { return songs_.size(); }
    // The songs from here on are counted, their entries not kept.
    void countSongsOnly() { songs_.countOnly(); }
    SongList takeSongs() { return std::move(songs_); }
    // The artist of each song, in the same order, for a run with tags.
    SongList takeArtists() { return std::move(artists_); }
    // In a run with tags that keeps the songs' files, what a table shows of
    // each song's tags too.
    void keepExportedTags() { exportedTags_.emplace(); }
    std::optional<QList<ExportedTags>> takeExportedTags() { return std::move(exportedTags_); }

private:
    void addPiece(QByteArrayView line);
    bool addPlainPath(QByteArrayView line);
    std::optional<PlainName> plainName(QByteArrayView line) const;
    void addUtf8(QByteArrayView song);
    void add(const QString& song);
    void addNamed(const QString& fileEntry);
    // The file of the song added last, kept and told as the run wants it.
    void addFile(const ExportedTags* tags = nullptr);

    const ListedFolder folder_;
    QByteArray asciiPrefix_;  // the folder's mark (see startsLikeFolder), when ASCII
    LineWriter& body_;
    const bool keepPaths_;
    ExportedSongSink* const eachSong_;
    HeldLines held_;
    QByteArrayView path_;  // the path whose songs are being added
    SongList songs_;
    SongList artists_;
    const SongTags* tags_ = nullptr;  // the tags of the path being added
    QByteArrayView taggedPath_;
    std::optional<QList<ExportedTags>> exportedTags_;
};

}  // namespace melorack
