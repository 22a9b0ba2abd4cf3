// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "walked_songs.h"

#include "listing_line.h"

namespace melorack {

void WalkedSongBatches::add(const QByteArray& piece, std::unique_ptr<FolderSongs> songs) {
    const size_t before = filling_.songs.size();
    if (auto* walked = dynamic_cast<WalkedFolderSongs*>(songs.get()); walked != nullptr) {
        if (filling_.songs.empty()) {
            filling_.songs = std::move(walked->songs);
        } else {
            filling_.songs.insert(filling_.songs.end(),
                                  std::make_move_iterator(walked->songs.begin()),
                                  std::make_move_iterator(walked->songs.end()));
        }
    }
    size_t lines = 0;
    forEachListingPath(piece, [&lines](QByteArrayView) { ++lines; });
    filling_.songs.resize(before + lines);
    filling_.lines.append(piece);
    if (filling_.lines.size() >= blockSize) {
        push();
    }
}

void WalkedSongBatches::push() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return abandoned_ || queued_.size() < mostQueued; });
    if (abandoned_) {
        filling_ = WalkedBlock();
        return;
    }
    queued_.push_back(std::move(filling_));
    filling_ = WalkedBlock();
    filling_.lines.reserve(blockSize + 4096);
    changed_.notify_all();
}

void WalkedSongBatches::abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    queued_.clear();
    changed_.notify_all();
}

void WalkedSongBatches::finish() {
    if (!filling_.lines.isEmpty()) {
        push();
    }
    const std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

bool WalkedSongBatches::take(WalkedBlock& block) {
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
