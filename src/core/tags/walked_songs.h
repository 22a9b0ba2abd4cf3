// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mp3_tree_walk.h"
#include "tag_readers.h"

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace melorack {

// The songs of one folder as the walk's reader read them, in listing order.
struct WalkedFolderSongs final : FolderSongs {
    std::vector<ReadSong> songs;
};

// Lines of the listing and their songs, one each in listing order: a song
// that the walk's reader did not read (after a stop, or in a piece made
// again) is not `walked`.
struct WalkedBlock {
    QByteArray lines;
    std::vector<ReadSong> songs;
};

// Hands the listing's pieces and their songs from the walk to the thread that
// collects the songs, in blocks, in order. The walk waits while too many
// blocks are queued.
class WalkedSongBatches {
public:
    // A folder's piece, with what its reader made of its songs.
    void add(const QByteArray& piece, std::unique_ptr<FolderSongs> songs);
    // No more pieces; the reader gets what is queued, then the end.
    void finish();
    // The reader has given up: what is queued and what comes is dropped.
    void abandon();
    // The next block; false once finished and drained.
    bool take(WalkedBlock& block);

private:
    void push();

    static constexpr qsizetype blockSize = 256 * 1024;
    static constexpr size_t mostQueued = 16;

    WalkedBlock filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<WalkedBlock> queued_;
    bool finished_ = false;
    bool abandoned_ = false;
};

}  // namespace melorack
