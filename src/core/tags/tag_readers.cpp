// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tag_readers.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>

namespace melorack {

int TagReaders::defaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2U, 16U));
}

ReadSong TagReaders::readOne(QByteArrayView path) const {
    ReadSong song;
    song.path = path;
    const QByteArray name = path.toByteArray();
    readSongAt(song, AT_FDCWD, name.constData());
    return song;
}

ReadSong TagReaders::readInFolder(int folderFd, const char* name, QByteArrayView path) const {
    ReadSong song;
    song.path = path;
    readSongAt(song, folderFd, name);
    return song;
}

// The status follows a link, as the walk lists a link to a song as the song.
void TagReaders::readSongAt(ReadSong& song, int folderFd, const char* name) const {
    struct stat status {};
    if (fstatat(folderFd, name, &status, 0) != 0) {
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
    SongTagsRead read = source_(folderFd, name, song.path, status, stop_);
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
