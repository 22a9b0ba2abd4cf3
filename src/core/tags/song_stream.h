// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_windows.h"

#include <QByteArray>

#include <taglib/tiostream.h>

#include <stop_token>

namespace melorack {

// An open song as the tag library reads it: read only, by position, within a
// budget of bytes, so that a file that is no MP3 is not read whole in search
// of a tag; a stop makes every later read come back empty. A read that fails
// is kept as the system's error number.
//
// The song's head and tail are read once each when it is opened (see
// SongWindows), and what the tag library asks for is served from them; only
// what lies outside them is read from the file then. The bodies of large
// frames that hold no text (pictures, objects) come back as zeros.
class SongStream final : public TagLib::IOStream {
public:
    SongStream(int fd, QByteArray name, long length, const std::stop_token& stop);

    TagLib::FileName name() const override { return name_.constData(); }
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start,
                unsigned long replace) override;
    void removeBlock(unsigned long start, unsigned long length) override;
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position position) override;
    long tell() const override { return position_; }
    long length() override { return length_; }
    void truncate(long length) override;

    int readError() const { return readError_; }
    // The first bytes of the song, as read when it was opened.
    QByteArrayView head() const { return windows_.head(); }

    // The most a song's tags may make it read.
    static constexpr long budget = 32L << 20;

private:
    const QByteArray name_;
    const long length_;
    const std::stop_token stop_;
    SongWindows windows_;
    long position_ = 0;
    long bytesRead_ = 0;
    int readError_ = 0;
};

}  // namespace melorack
