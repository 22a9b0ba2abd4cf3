// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"
#include "tag_cache.h"
#include "tag_readers.h"
#include "walked_songs.h"

#include <QByteArrayView>

#include <optional>
#include <stop_token>

namespace melorack {

class SongCollector;

// The part of a run with tags between the walk and the song collector: the
// cache loaded, each song's tags read on the readers, the cache kept up to
// date, the songs whose tags could not be read counted, and the songs handed
// to the collector in listing order.
class TagStage {
public:
    TagStage(const QString& cachePath, std::stop_token stop);

    // One song, at once.
    void addOne(QByteArrayView path, SongCollector& collector);

    // Loads the cache, the songs to be named as `collector` names them;
    // before the walk.
    void begin(const SongCollector& collector);
    // The walk's hook: from the walk's readers, each song read beside its
    // folder.
    SongHook songHook(const SongCollector& collector) const;
    // The songs of a block from the walk, each read there or, where it was
    // not, here.
    void addWalked(const WalkedBlock& block, SongCollector& collector);
    // Writes the cache of a run over `folder` (its bytes) that completed.
    void saveCache(QByteArrayView folder);

    const UnreadTags& unread() const { return unread_; }

private:
    void hand(const ReadSong& song, SongCollector& collector);
    void handWalked(const WalkedSong& song, QByteArrayView path, SongCollector& collector);
    void noteUnread(QByteArrayView path, const QString& reason);

    const std::stop_token stop_;
    TagCache cache_;
    UnreadTags unread_;
    std::optional<TagReaders> readers_;
};

}  // namespace melorack
