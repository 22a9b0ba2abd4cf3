// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tag_stage.h"

#include "listing_line.h"
#include "path_bytes.h"
#include "song_collector.h"
#include "song_tag_reader.h"

namespace melorack {

// Takes songs from reading to the collector and records in the cache which were seen or read anew.
// begin() comes first, as it loads the cache and makes the readers that everything else uses. The
// walk's hook then packs each song into records, which addWalked() matches with the listed paths
// again, while addOne() reads and hands on a single song.
TagStage::TagStage(const QString& cachePath, std::stop_token stop)
    : stop_(std::move(stop)), cache_(cachePath) {}

void TagStage::addOne(QByteArrayView path, SongCollector& collector) {
    readers_->nameFor(collector);
    hand(readers_->readOne(path), collector);
}

// The readers only look entries up; keep() and add() are called here because they may run from one
// thread at a time.
void TagStage::hand(const ReadSong& song, SongCollector& collector) {
    if (song.cached >= 0) {
        cache_.keep(song.cached);
    } else if (song.fresh) {
        cache_.add(song.stamp, song.tags);
    }
    if (!song.failure.isEmpty()) {
        noteUnread(song.path, song.failure);
    }
    if (song.named) {
        const NamedLine& named = *song.named;
        collector.addNamedLine(song.path, {named.entry(), named.artist(), named.line()},
                               &song.tags);
    } else {
        collector.addTaggedPath(song.path, song.tags);
    }
}

void TagStage::begin(const SongCollector& collector) {
    cache_.load(stop_);
    // Made after loading, since the readers may search the cache from any thread only once it is
    // loaded.
    readers_.emplace(cache_, readSongTagsAt, stop_);
    readers_->nameFor(collector);
}

SongHook TagStage::songHook(const SongCollector& collector) const {
    const TagReaders& readers = *readers_;
    const bool keepTags = collector.keepsTags();
    // The hook refers to the readers inside this stage, so it must not outlive the stage or a
    // second begin(), which replaces them.
    return [&readers, keepTags](std::unique_ptr<FolderSongs>& songs, int folderFd, const char* name,
                                QByteArrayView path) {
        if (!songs) {
            songs = std::make_unique<WalkedFolderSongs>();
        }
        auto& walked = static_cast<WalkedFolderSongs&>(*songs);
        appendWalkedSong(walked.records, readers.readInFolder(folderFd, name, path), keepTags);
        ++walked.count;
    };
}

void TagStage::addWalked(const WalkedBlock& block, SongCollector& collector) {
    qsizetype start = 0;
    for (const WalkedPiece& piece : block.pieces) {
        if (stop_.stop_requested()) {
            return;
        }
        qsizetype song = 0;
        qsizetype at = 0;
        WalkedSong walked;
        // linesEnd counts from the start of the block: ends of 100 and 250 give the second piece
        // bytes 100 to 249.
        const QByteArrayView lines =
            QByteArrayView(block.lines).sliced(start, piece.linesEnd - start);
        forEachListingPath(lines, [&](QByteArrayView path) {
            // Records stand in the order of the paths, from the first on. With a count of 3 and 5
            // paths, three come from records and the last two are read here.
            if (song++ >= piece.count) {
                addOne(path, collector);
                return;
            }
            at = readWalkedSong(piece.records, at, walked);
            handWalked(walked, path, collector);
        });
        start = piece.linesEnd;
    }
}

void TagStage::handWalked(const WalkedSong& song, QByteArrayView path, SongCollector& collector) {
    if (song.cached >= 0) {
        cache_.keep(song.cached);
    }
    // A named song may come without tags, and the collector then gets null; a fresh or unnamed one
    // must have them, as they are dereferenced below.
    const std::optional<SongTags> tags = song.songTags();
    if (song.fresh) {
        cache_.add(song.stamp, *tags);
    }
    if (!song.failure.isEmpty()) {
        noteUnread(path, QString::fromUtf8(song.failure));
    }
    if (song.named) {
        collector.addNamedLine(path, {song.entry, song.artist, song.line}, tags ? &*tags : nullptr);
    } else {
        collector.addTaggedPath(path, *tags);
    }
}

void TagStage::noteUnread(QByteArrayView path, const QString& reason) {
    // The count before this song is compared, so only the first path and reason are kept.
    if (unread_.count++ == 0) {
        unread_.firstPath = decodePathBytes(path);
        unread_.firstReason = reason;
    }
}

// A cache that cannot be written is no failure of the run: the next run
// reads the files again.
void TagStage::saveCache(QByteArrayView folder) {
    // Every song must have been handed on by now, as entries of this folder neither kept nor added
    // are dropped.
    cache_.save(folder, stop_);
}

}  // namespace melorack
