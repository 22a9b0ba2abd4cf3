// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "path_batches.h"

namespace melorack {

// Gathers paths in filling_ and queues them as one block once blockSize is reached, so that the
// queue's lock is taken per block and not per path. filling_ belongs to the adding thread alone;
// only queue_ is shared. No path is split between blocks.
void PathBatches::add(QByteArrayView path) {
    filling_.append(path);
    filling_.append('\0');
    if (filling_.size() >= blockSize) {
        push();
    }
}

void PathBatches::addLines(QByteArrayView lines) {
    filling_.append(lines);
    if (filling_.size() >= blockSize) {
        push();
    }
}

void PathBatches::push() {
    if (queue_.put(filling_)) {
        // put has moved the block out. The spare 4096 bytes leave room for the path that crosses
        // the limit.
        filling_ = QByteArray();
        filling_.reserve(blockSize + 4096);
    } else {
        // The reader has given up and put left the block as it was, so it is emptied here.
        filling_.resize(0);
    }
}

void PathBatches::abandon() {
    queue_.abandon();
}

void PathBatches::finish() {
    if (!filling_.isEmpty()) {
        // The last, partly filled block must be queued before the queue is finished, or the reader
        // could see the end without it.
        push();
    }
    queue_.finish();
}

bool PathBatches::take(QByteArray& block) {
    return queue_.take(block);
}

}  // namespace melorack
