// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tag_readers.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace melorack {

TagReaders::TagReaders(const TagCache& cache, TagSource source, std::stop_token stop, int threads)
    : cache_(cache), source_(std::move(source)), stop_(std::move(stop)) {
    try {
        for (int i = 0; i < threads; ++i) {
            threads_.emplace_back([this] { serve(); });
        }
    } catch (const std::system_error&) {
        // Fewer readers, or only the thread that hands the blocks over.
    }
}

TagReaders::~TagReaders() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
}

int TagReaders::defaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2U, 16U));
}

void TagReaders::begin(QByteArrayView block, std::vector<ReadSong>& songs) {
    paths_.clear();
    for (qsizetype start = 0; start < block.size();) {
        const qsizetype end = block.indexOf('\0', start);
        paths_.push_back(block.sliced(start, end - start));
        start = end + 1;
    }
    // What the songs held of an earlier block goes as each is read, on the
    // reader's thread rather than on this one.
    songs.resize(paths_.size());
    {
        const std::lock_guard lock(mutex_);
        songs_ = &songs;
        next_ = 0;
        busy_ = threads_.size();
        ++round_;
    }
    changed_.notify_all();
}

void TagReaders::finish() {
    readShare();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return busy_ == 0; });
    songs_ = nullptr;
}

ReadSong TagReaders::readOne(QByteArrayView path) {
    ReadSong song;
    song.path = path;
    readSong(song);
    return song;
}

void TagReaders::serve() {
    quint64 seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return ending_ || round_ != seen; });
        if (ending_) {
            return;
        }
        seen = round_;
        lock.unlock();
        readShare();
        lock.lock();
        if (--busy_ == 0) {
            changed_.notify_all();
        }
    }
}

void TagReaders::readShare() {
    std::vector<ReadSong>& songs = *songs_;
    for (size_t at = next_++; at < songs.size(); at = next_++) {
        if (stop_.stop_requested()) {
            return;
        }
        ReadSong& song = songs[at];
        song = ReadSong();
        song.path = paths_[at];
        readSong(song);
    }
}

void TagReaders::readSong(ReadSong& song) const {
    const QByteArray name = song.path.toByteArray();
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        song.failure = qt_error_string(errno);
        prename(song);
        return;
    }
    if (S_ISREG(status.st_mode)) {
        song.stamp = stampOf(status);
        song.cached = cache_.find(song.stamp);
        if (song.cached >= 0) {
            song.tags = cache_.tagsAt(song.cached);
            prename(song);
            return;
        }
    }
    SongTagsRead read = source_(song.path, status, stop_);
    song.tags = std::move(read.tags);
    song.failure = std::move(read.failure);
    song.fresh = song.failure.isEmpty() && S_ISREG(status.st_mode) && !stop_.stop_requested();
    prename(song);
}

// Named here, on the readers, so that the collector only joins the songs.
void TagReaders::prename(ReadSong& song) const {
    if (collector_ != nullptr && !stop_.stop_requested()) {
        song.named = collector_->nameTagged(song.path, song.tags);
    }
}

}  // namespace melorack
