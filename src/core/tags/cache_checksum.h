// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>

namespace melorack {

// The checksum that ends the tag cache file, so that a file cut short or
// altered is told from a whole one. It guards against damage, not against
// anyone: it is a fast one, of four lanes of 64 bits each, that reads a cache
// of a million songs in a few milliseconds.
class CacheChecksum {
public:
    void add(QByteArrayView bytes);
    // The sum of every byte added, as eight bytes.
    std::array<char, 8> result() const;

    static quint64 ofWhole(QByteArrayView bytes);

private:
    void addBlock(const char* block);
    quint64 value() const;

    static constexpr qsizetype blockSize = 32;
    std::array<quint64, 4> lanes_{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL,
                                  0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL};
    std::array<char, blockSize> held_{};
    qsizetype heldSize_ = 0;
    quint64 length_ = 0;
};

}  // namespace melorack
