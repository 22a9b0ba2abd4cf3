// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_windows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace melorack {

namespace {

constexpr long tagHeaderSize = 10;
constexpr long frameHeaderSize = 10;
constexpr int mostExtraWindows = 8;
constexpr long extraWindowSize = 16L << 10;
constexpr unsigned char unsynchronised = 0x80;
constexpr unsigned char extendedHeader = 0x40;

// Reads `size` bytes at `at` into `out`, fewer where the file ends: 0, or
// the system's error number.
int readAll(int fd, char* out, long at, long size, long& got) {
    got = 0;
    while (got < size) {
        const ssize_t count = ::pread(fd, out + got, static_cast<size_t>(size - got), at + got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            break;  // the file became shorter
        }
        got += count;
    }
    return 0;
}

unsigned char byteAt(const char* bytes, int at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Four bytes of seven bits each, or -1 where one has its top bit set (which
// the tag library reads otherwise).
long synchsafe(const char* bytes) {
    long size = 0;
    for (int i = 0; i < 4; ++i) {
        if ((byteAt(bytes, i) & 0x80) != 0) {
            return -1;
        }
        size = (size << 7) | byteAt(bytes, i);
    }
    return size;
}

long bigEndian(const char* bytes) {
    long size = 0;
    for (int i = 0; i < 4; ++i) {
        size = (size << 8) | byteAt(bytes, i);
    }
    return size;
}

bool isFrameId(const char* id) {
    return std::all_of(id, id + 4,
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}  // namespace

int SongWindows::open() {
    const long headEnd = std::min(length_, headSize);
    if (const int error = readWindow(0, headEnd); error != 0) {
        return error;
    }
    if (length_ > headEnd) {
        const long tailStart = std::max(headEnd, length_ - tailSize);
        if (const int error = readWindow(tailStart, length_ - tailStart); error != 0) {
            return error;
        }
    }
    findUnreadBodies();
    return 0;
}

QByteArrayView SongWindows::head() const {
    return windows_.empty() ? QByteArrayView() : QByteArrayView(windows_.front().bytes);
}

int SongWindows::readWindow(long start, long size) {
    QByteArray bytes(size, Qt::Uninitialized);
    long got = 0;
    if (const int error = readAll(fd_, bytes.data(), start, size, got); error != 0) {
        return error;
    }
    bytes.truncate(got);
    windows_.push_back({start, std::move(bytes)});
    return 0;
}

// The `count` bytes at `at`, read now if no window holds them; null where
// they cannot be had.
const char* SongWindows::bytesAt(long at, long count) {
    const Window* window = windowAt(at);
    if (window == nullptr || window->end() < at + count) {
        if (extraWindows_++ == mostExtraWindows ||
            readWindow(at, std::max(count, extraWindowSize)) != 0) {
            return nullptr;
        }
        window = &windows_.back();
        if (window->end() < at + count) {
            return nullptr;
        }
    }
    return window->bytes.constData() + (at - window->start);
}

// Walks the frames of an ID3v2.3 or 2.4 tag by their headers. A frame's
// body is left unread only where the tag library takes the frame's size as
// it stands (the next frame's name follows it, or the padding, or the tag's
// end) and nothing in it is coded (no flag of its format set).
void SongWindows::findUnreadBodies() {
    const QByteArrayView tag = head();
    if (tag.size() < tagHeaderSize || !tag.startsWith("ID3") || (tag[3] != 3 && tag[3] != 4) ||
        (static_cast<unsigned char>(tag[5]) & (unsynchronised | extendedHeader)) != 0) {
        return;
    }
    const bool synchsafeSizes = tag[3] == 4;
    const long tagSize = synchsafe(tag.data() + 6);
    const long tagEnd = tagHeaderSize + tagSize;
    if (tagSize < 0 || tagEnd > length_) {
        return;
    }
    long at = tagHeaderSize;
    while (at < tagEnd) {
        const char* frame = bytesAt(at, std::min(frameHeaderSize, tagEnd - at));
        const bool follows =
            frame != nullptr && (byteAt(frame, 0) == 0 || (tagEnd - at >= 4 && isFrameId(frame)));
        if (!follows && !unread_.empty() && unread_.back().end == at) {
            unread_.pop_back();
        }
        if (!follows || byteAt(frame, 0) == 0 || tagEnd - at < frameHeaderSize) {
            return;
        }
        const long size = synchsafeSizes ? synchsafe(frame + 4) : bigEndian(frame + 4);
        const long next = at + frameHeaderSize + size;
        if (size <= 0 || next > tagEnd) {
            return;
        }
        if (frame[0] != 'T' && frame[9] == 0 && size >= unreadFrom) {
            unread_.push_back({at + frameHeaderSize, next});
        }
        at = next;
    }
}

const SongWindows::Window* SongWindows::windowAt(long at) const {
    for (const Window& window : windows_) {
        if (at >= window.start && at < window.end()) {
            return &window;
        }
    }
    return nullptr;
}

const SongWindows::Span* SongWindows::unreadAt(long at) const {
    for (const Span& span : unread_) {
        if (at >= span.start && at < span.end) {
            return &span;
        }
    }
    return nullptr;
}

// Where, after `at` and before `end`, the next window or unread body begins.
long SongWindows::nextKnownAfter(long at, long end) const {
    long next = end;
    for (const Window& window : windows_) {
        if (window.start > at && !window.bytes.isEmpty()) {
            next = std::min(next, window.start);
        }
    }
    for (const Span& span : unread_) {
        if (span.start > at) {
            next = std::min(next, span.start);
        }
    }
    return next;
}

// Windows first, as what they hold is what the file held.
int SongWindows::read(char* out, long at, long wanted, long& got) {
    const long end = at + wanted;
    long cursor = at;
    while (cursor < end) {
        if (const Window* window = windowAt(cursor)) {
            const long count = std::min(window->end(), end) - cursor;
            std::memcpy(out + (cursor - at), window->bytes.constData() + (cursor - window->start),
                        static_cast<size_t>(count));
            cursor += count;
        } else if (const Span* span = unreadAt(cursor)) {
            const long count = std::min(span->end, end) - cursor;
            std::memset(out + (cursor - at), 0, static_cast<size_t>(count));
            cursor += count;
        } else {
            const long until = nextKnownAfter(cursor, end);
            long count = 0;
            if (const int error = readAll(fd_, out + (cursor - at), cursor, until - cursor, count);
                error != 0) {
                return error;
            }
            cursor += count;
            if (cursor < until) {
                break;
            }
        }
    }
    got = cursor - at;
    return 0;
}

}  // namespace melorack
