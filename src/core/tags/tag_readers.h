// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_collector.h"
#include "song_tag_reader.h"
#include "tag_cache.h"

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace melorack {

// Where a run gets a song's tags: its path's bytes and its status to its tags.
using TagSource =
    std::function<SongTagsRead(QByteArrayView, const struct stat&, const std::stop_token&)>;

// One song of a block as the readers leave it.
struct ReadSong {
    QByteArrayView path;
    SongTags tags;
    QString failure;  // why its tags could not be read, or empty
    FileStamp stamp;
    qsizetype cached = -1;           // its cache entry, or -1
    bool fresh = false;              // read from the file, to go into the cache
    std::optional<NamedLine> named;  // as the collector names it, where it can beforehand
};

// Reads the tags of the songs of a block of paths on a few threads, from the
// cache where it holds a song's stamp and from the file otherwise. The
// thread that hands over a block reads too, and alone where no thread can be
// started. A stop leaves the rest of the block unread.
class TagReaders {
public:
    TagReaders(const TagCache& cache, TagSource source, std::stop_token stop, int threads);
    ~TagReaders();
    TagReaders(const TagReaders&) = delete;
    TagReaders& operator=(const TagReaders&) = delete;

    // From now on each song is named as `collector` names it, where it can
    // be beforehand; between blocks only.
    void nameFor(const SongCollector& collector) { collector_ = &collector; }
    // Starts reading the songs of `block`, its paths each ended by a NUL,
    // into `songs`, in order; both must stay until finish() has returned.
    // What `songs` held before is replaced song by song as they are read:
    // a song left unread by a stop keeps it.
    void begin(QByteArrayView block, std::vector<ReadSong>& songs);
    // Reads along until the block begun is read.
    void finish();
    // One song.
    ReadSong readOne(QByteArrayView path);

    static int defaultThreads();

private:
    void serve();
    void readShare();
    void readSong(ReadSong& song) const;

    void prename(ReadSong& song) const;

    const TagCache& cache_;
    const SongCollector* collector_ = nullptr;
    const TagSource source_;
    const std::stop_token stop_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReadSong>* songs_ = nullptr;
    std::vector<QByteArrayView> paths_;  // of the block being read
    std::atomic<size_t> next_{0};
    size_t busy_ = 0;
    quint64 round_ = 0;
    bool ending_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace melorack
