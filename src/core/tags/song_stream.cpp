// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_stream.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace melorack {

SongStream::SongStream(int fd, QByteArray name, long length, const std::stop_token& stop)
    : fd_(fd), name_(std::move(name)), length_(length), stop_(stop) {}

TagLib::ByteVector SongStream::readBlock(unsigned long length) {
    if (stop_.stop_requested() || readError_ != 0 || position_ >= length_ || bytesRead_ >= budget) {
        return {};
    }
    const long wanted = std::min({static_cast<long>(std::min<unsigned long>(length, budget)),
                                  length_ - position_, budget - bytesRead_});
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    long got = 0;
    while (got < wanted) {
        const ssize_t count =
            pread(fd_, block.data() + got, static_cast<size_t>(wanted - got), position_ + got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            readError_ = errno;
            return {};
        }
        if (count == 0) {
            break;  // the file became shorter
        }
        got += count;
    }
    block.resize(static_cast<unsigned int>(got));
    position_ += got;
    bytesRead_ += got;
    return block;
}

void SongStream::seek(long offset, Position position) {
    long base = 0;
    if (position == Current) {
        base = position_;
    } else if (position == End) {
        base = length_;
    }
    position_ = std::clamp(base + offset, 0L, length_);
}

// A song is only read.
void SongStream::writeBlock(const TagLib::ByteVector& /*data*/) {}
void SongStream::insert(const TagLib::ByteVector& /*data*/, unsigned long /*start*/,
                        unsigned long /*replace*/) {}
void SongStream::removeBlock(unsigned long /*start*/, unsigned long /*length*/) {}
void SongStream::truncate(long /*length*/) {}

}  // namespace melorack
