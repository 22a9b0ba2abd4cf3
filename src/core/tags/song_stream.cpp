// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_stream.h"

#include <algorithm>

namespace melorack {

// Serves the tag library's reads of a song through its windows, which are opened here unless a
// stop was already requested. readBlock() reads at position_ and moves it on, while seek() only
// sets it. An error from opening or reading is kept and makes every later block empty.
SongStream::SongStream(int fd, QByteArray name, long length, const std::stop_token& stop)
    : name_(std::move(name)), length_(length), stop_(stop), windows_(fd, length) {
    if (!stop_.stop_requested()) {
        readError_ = windows_.open();
    }
}

TagLib::ByteVector SongStream::readBlock(unsigned long length) {
    if (stop_.stop_requested() || readError_ != 0 || position_ >= length_ || bytesRead_ >= budget) {
        return {};
    }
    // The request is capped before its cast, as a huge unsigned value could turn negative; the
    // checks above keep the other two positive.
    const long wanted = std::min({static_cast<long>(std::min<unsigned long>(length, budget)),
                                  length_ - position_, budget - bytesRead_});
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    long got = 0;
    readError_ = windows_.read(block.data(), position_, wanted, got);
    if (readError_ != 0) {
        return {};
    }
    block.resize(static_cast<unsigned int>(got));
    // Only what came counts, as the file may have become shorter; bytes served from windows or as
    // zeros use up the budget too.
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
