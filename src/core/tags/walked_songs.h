// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "block_queue.h"
#include "mp3_tree_walk.h"
#include "song_tags.h"
#include "tag_cache.h"
#include "tag_readers.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>
#include <vector>

namespace melorack {

// The songs of one folder as the walk's reader read them, in listing order,
// one record each in one block, so that the thread that collects them frees
// one block a folder rather than what each song held.
struct WalkedFolderSongs final : FolderSongs {
    QByteArray records;
    qsizetype count = 0;
};

// Adds `song` to `records`; its tags only where `keepTags`, or where the
// collector will need them (a song read anew, or not named beforehand).
void appendWalkedSong(QByteArray& records, const ReadSong& song, bool keepTags);

// One song's record as the collector takes it, its bytes viewed in place.
struct WalkedSong {
    FileStamp stamp;
    qsizetype cached = -1;
    bool fresh = false;
    bool named = false;
    QByteArrayView entry;
    QByteArrayView artist;
    QByteArrayView line;
    QByteArrayView failure;  // in UTF-8, or empty
    QByteArrayView tags;     // as appendWalkedSong() wrote them, or empty

    // The tags, where the record kept them.
    std::optional<SongTags> songTags() const;
};

// The record at `at` of `records` into `song`; where the next one begins.
qsizetype readWalkedSong(QByteArrayView records, qsizetype at, WalkedSong& song);

// A folder's piece of the listing and its songs' records: the first `count`
// lines have theirs, the rest were not read (after a stop, or in a piece
// made again at another path).
struct WalkedPiece {
    qsizetype linesEnd = 0;  // where its lines end in the block's
    QByteArray records;
    qsizetype count = 0;
};

struct WalkedBlock {
    QByteArray lines;
    std::vector<WalkedPiece> pieces;
};

// Adds a folder's piece to `block`, with what its reader made of its songs,
// which it takes.
void appendPiece(WalkedBlock& block, const QByteArray& piece, FolderSongs* songs);

// Hands the listing's pieces and their songs from the walk to the thread that
// collects the songs, in blocks, in order. The walk waits while too many
// blocks are queued.
class WalkedSongBatches {
public:
    // A folder's piece, with what its reader made of its songs.
    void add(const QByteArray& piece, FolderSongs* songs);
    // No more pieces; the reader gets what is queued, then the end.
    void finish();
    // The reader has given up: what is queued and what comes is dropped.
    void abandon();
    // The next block; false once finished and drained.
    bool take(WalkedBlock& block);

private:
    void push();

    static constexpr qsizetype blockSize = 256 * 1024;

    WalkedBlock filling_;
    BlockQueue<WalkedBlock> queue_;
};

}  // namespace melorack
