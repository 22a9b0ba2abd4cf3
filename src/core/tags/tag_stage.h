// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"
#include "tag_cache.h"
#include "tag_readers.h"

#include <QByteArrayView>

#include <optional>
#include <stop_token>
#include <vector>

namespace melorack {

class SongCollector;

// The part of a run with tags between the walk and the song collector: the
// cache loaded, each song's tags read on the readers, the cache kept up to
// date, the songs whose tags could not be read counted, and the songs handed
// to the collector in listing order.
class TagStage {
public:
    TagStage(const QString& cachePath, std::stop_token stop);

    // Loads the cache and starts the readers; on the collecting thread.
    void begin();
    // The songs of a block of NUL-ended paths: they go to the collector
    // while the next block is read, the last ones at end().
    void addBlock(QByteArray block, SongCollector& collector);
    void end(SongCollector& collector);
    // One song, at once.
    void addOne(QByteArrayView path, SongCollector& collector);
    // Writes the cache of a run over `folder` (its bytes) that completed.
    void saveCache(QByteArrayView folder);

    const UnreadTags& unread() const { return unread_; }

private:
    void hand(const ReadSong& song, SongCollector& collector);
    void handRead(SongCollector& collector);

    const std::stop_token stop_;
    TagCache cache_;
    // The block being read, and the one read before it.
    QByteArray reading_;
    std::vector<ReadSong> readingSongs_;
    QByteArray read_;
    std::vector<ReadSong> readSongs_;
    bool pending_ = false;
    UnreadTags unread_;
    // Last, so that its threads are over before the blocks they read go.
    std::optional<TagReaders> readers_;
};

}  // namespace melorack
