// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace melorack {

// The bytes of an open song that its tags are read from, taken in as few
// reads as may be: its head and its tail, where the ID3v2 tag and the
// ID3v1 and APE tags lie, each read once when it is opened, and the rest
// only when asked for. The body of a large ID3v2 frame that holds no text
// (a picture, an object) is not read: it reads as zeros, its header and
// every other byte of the tag as they are, so that the frames are found at
// the same places. Where the tag is of a kind whose frames cannot be told
// apart without reading it all (unsynchronised, with an extended header,
// ID3v2.2), or something about a frame is unusual, every byte is read.
class SongWindows {
public:
    SongWindows(int fd, long length) : fd_(fd), length_(length) {}

    // Reads the head and the tail: 0, or the system's error number.
    int open();
    // Copies the `wanted` bytes at `at` into `out`; `got` is less where the
    // file ended. 0, or the system's error number.
    int read(char* out, long at, long wanted, long& got);

    QByteArrayView head() const;

    static constexpr long headSize = 64L << 10;
    static constexpr long tailSize = 4L << 10;
    // The smallest frame body left unread.
    static constexpr long unreadFrom = 4L << 10;

private:
    struct Window {
        long start;
        QByteArray bytes;
        long end() const { return start + bytes.size(); }
    };
    struct Span {
        long start;
        long end;
    };

    int readWindow(long start, long size);
    const char* bytesAt(long at, long count);
    void findUnreadBodies();
    const Window* windowAt(long at) const;
    const Span* unreadAt(long at) const;
    long nextKnownAfter(long at, long end) const;

    const int fd_;
    const long length_;
    std::vector<Window> windows_;
    std::vector<Span> unread_;
    int extraWindows_ = 0;
};

}  // namespace melorack
