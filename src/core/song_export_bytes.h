// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstring>

namespace melorack {

// Byte tests for the lines of playlists and tables, made eight bytes at a
// time: almost no entry or path holds a byte that needs care.

namespace exportBytes {

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highs = 0x8080808080808080ULL;

// Non-zero when any of the eight bytes of `word` is zero.
constexpr std::uint64_t zeroByte(std::uint64_t word) {
    return (word - ones) & ~word & highs;
}

}  // namespace exportBytes

// Whether `text` holds any of `Specials` (ASCII bytes).
template <unsigned char... Specials>
bool holdsAnyOf(QByteArrayView text) {
    const char* byte = text.data();
    qsizetype left = text.size();
    for (; left >= 8; byte += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, byte, sizeof word);
        if ((exportBytes::zeroByte(word ^ (exportBytes::ones * Specials)) | ...) != 0) {
            return true;
        }
    }
    for (; left > 0; ++byte, --left) {
        const auto c = static_cast<unsigned char>(*byte);
        if (((c == Specials) || ...)) {
            return true;
        }
    }
    return false;
}

inline char* copyBytes(char* out, QByteArrayView bytes) {
    if (!bytes.isEmpty()) {
        std::memcpy(out, bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
    return out + bytes.size();
}

// Appends `parts` one after another with a single growth of `text`.
template <typename... Parts>
void appendAll(QByteArray& text, const Parts&... parts) {
    const qsizetype start = text.size();
    text.resize(start + (QByteArrayView(parts).size() + ...));
    char* out = text.data() + start;
    ((out = copyBytes(out, QByteArrayView(parts))), ...);
}

}  // namespace melorack
