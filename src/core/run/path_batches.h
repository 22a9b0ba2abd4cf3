// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "block_queue.h"

#include <QByteArray>
#include <QByteArrayView>

namespace melorack {

// Hands the listing's paths from the walk to the thread that turns them into
// songs, in blocks, in order. The walk waits while too many blocks are queued.
class PathBatches {
public:
    void add(QByteArrayView path);
    // Whole lines of the listing, each with its line break, as a block of
    // their own or a part of one.
    void addLines(QByteArrayView lines);
    // No more paths; the reader gets what is queued, then the end.
    void finish();
    // The reader has given up: what is queued is dropped, and paths added
    // from now on are dropped as well, without waiting.
    void abandon();
    // The next block of paths, each ended by a NUL, which no path holds (or
    // of lines of the listing, when they came so); false once finished and
    // drained.
    bool take(QByteArray& block);

private:
    void push();

    static constexpr qsizetype blockSize = 256 * 1024;

    QByteArray filling_;
    BlockQueue<QByteArray> queue_;
};

}  // namespace melorack
