// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tag_stage.h"

#include "listing_line.h"
#include "path_bytes.h"
#include "song_collector.h"
#include "song_tag_reader.h"

namespace melorack {

TagStage::TagStage(const QString& cachePath, std::stop_token stop)
    : stop_(std::move(stop)), cache_(cachePath) {}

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

void TagStage::begin(const SongCollector& collector) {
    cache_.load(stop_);
    readers_.emplace(cache_, readSongTagsAt, stop_);
    readers_->nameFor(collector);
}

SongHook TagStage::songHook() const {
    const TagReaders& readers = *readers_;
    return [&readers](std::unique_ptr<FolderSongs>& songs, int folderFd, const char* name,
                      QByteArrayView path) {
        if (!songs) {
            songs = std::make_unique<WalkedFolderSongs>();
        }
        auto& walked = static_cast<WalkedFolderSongs&>(*songs);
        readers.readInFolder(walked.songs.emplace_back(), folderFd, name, path);
    };
}

void TagStage::addWalked(WalkedBlock& block, SongCollector& collector) {
    size_t at = 0;
    forEachListingPath(block.lines, [&](QByteArrayView path) {
        if (stop_.stop_requested()) {
            return;
        }
        ReadSong& song = block.songs[at++];
        if (!song.walked) {
            addOne(path, collector);
            return;
        }
        song.path = path;
        hand(song, collector);
    });
}

// A cache that cannot be written is no failure of the run: the next run
// reads the files again.
void TagStage::saveCache(QByteArrayView folder) {
    cache_.save(folder, stop_);
}

}  // namespace melorack
