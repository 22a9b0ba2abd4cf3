// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_collector.h"
#include "song_tag_reader.h"
#include "tag_cache.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <stop_token>
#include <utility>

namespace melorack {

// Where a run gets a song's tags: its folder's descriptor (or AT_FDCWD), its
// name there, its path's bytes and its status to its tags.
using TagSource = std::function<SongTagsRead(int, const char*, QByteArrayView, const struct stat&,
                                             const std::stop_token&)>;

// One song as the readers leave it.
struct ReadSong {
    QByteArrayView path;
    SongTags tags;
    QString failure;  // why its tags could not be read, or empty
    FileStamp stamp;
    qsizetype cached = -1;           // its cache entry, or -1
    bool fresh = false;              // read from the file, to go into the cache
    std::optional<NamedLine> named;  // as the collector names it, where it can beforehand
};

// What the walk's readers share to read each song's tags beside its folder:
// from the cache where it holds the song's stamp and from the file otherwise,
// each song named there as the collector names it. A stop leaves the tag
// library's reading at its next block.
class TagReaders {
public:
    TagReaders(const TagCache& cache, TagSource source, std::stop_token stop)
        : cache_(cache), source_(std::move(source)), stop_(std::move(stop)) {}

    // From now on each song is named as `collector` names it, where it can
    // be beforehand; before any song is read.
    void nameFor(const SongCollector& collector) { collector_ = &collector; }
    // One song, by its path.
    ReadSong readOne(QByteArrayView path) const;
    // From any thread: the song `name` (NUL-ended) of the open folder
    // `folderFd`, at `path`, with `path` left in it.
    ReadSong readInFolder(int folderFd, const char* name, QByteArrayView path) const;

    // The threads a run with tags reads with, the walk's own among them.
    static int defaultThreads();

private:
    void readSongAt(ReadSong& song, int folderFd, const char* name) const;
    void prename(ReadSong& song) const;

    const TagCache& cache_;
    const SongCollector* collector_ = nullptr;
    const TagSource source_;
    const std::stop_token stop_;
};

}  // namespace melorack
