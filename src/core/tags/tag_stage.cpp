// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tag_stage.h"

#include "path_bytes.h"
#include "song_collector.h"

namespace melorack {

TagStage::TagStage(const QString& cachePath, std::stop_token stop)
    : stop_(std::move(stop)), cache_(cachePath) {}

void TagStage::begin() {
    cache_.load(stop_);
    readers_.emplace(cache_, readSongTags, stop_, TagReaders::defaultThreads() - 1);
}

// The collector names the songs of one block while the readers read the
// next.
void TagStage::addBlock(QByteArray block, SongCollector& collector) {
    if (pending_) {
        readers_->finish();
        std::swap(read_, reading_);
        std::swap(readSongs_, readingSongs_);
    }
    reading_ = std::move(block);
    readers_->nameFor(collector);
    readers_->begin(reading_, readingSongs_);
    handRead(collector);
    pending_ = true;
}

void TagStage::end(SongCollector& collector) {
    if (pending_) {
        readers_->finish();
        pending_ = false;
        std::swap(read_, reading_);
        std::swap(readSongs_, readingSongs_);
        handRead(collector);
    }
}

void TagStage::handRead(SongCollector& collector) {
    for (const ReadSong& song : readSongs_) {
        if (stop_.stop_requested()) {
            break;
        }
        hand(song, collector);
    }
}

void TagStage::addOne(QByteArrayView path, SongCollector& collector) {
    readers_->nameFor(collector);
    hand(readers_->readOne(path), collector);
}

void TagStage::hand(const ReadSong& song, SongCollector& collector) {
    if (song.cached >= 0) {
        cache_.keep(song.cached);
    } else if (song.fresh) {
        cache_.add(song.stamp, song.tags);
    }
    if (!song.failure.isEmpty()) {
        if (unread_.count++ == 0) {
            unread_.firstPath = decodePathBytes(song.path);
            unread_.firstReason = song.failure;
        }
    }
    if (song.named) {
        collector.addNamedLine(song.path, *song.named, song.tags);
    } else {
        collector.addTaggedPath(song.path, song.tags);
    }
}

// A cache that cannot be written is no failure of the run: the next run
// reads the files again.
void TagStage::saveCache(QByteArrayView folder) {
    cache_.save(folder, stop_);
}

}  // namespace melorack
