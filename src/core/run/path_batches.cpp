// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "path_batches.h"

namespace melorack {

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
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return abandoned_ || queued_.size() < mostQueued; });
    if (abandoned_) {
        filling_.resize(0);
        return;
    }
    queued_.push_back(std::move(filling_));
    filling_ = QByteArray();
    filling_.reserve(blockSize + 4096);
    changed_.notify_all();
}

void PathBatches::abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    queued_.clear();
    changed_.notify_all();
}

void PathBatches::finish() {
    if (!filling_.isEmpty()) {
        push();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

bool PathBatches::take(QByteArray& block) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || !queued_.empty(); });
    if (queued_.empty()) {
        return false;
    }
    block = std::move(queued_.front());
    queued_.pop_front();
    changed_.notify_all();
    return true;
}

}  // namespace melorack
