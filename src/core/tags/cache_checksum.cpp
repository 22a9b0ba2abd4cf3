// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cache_checksum.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace melorack {

namespace {

// Sums bytes that arrive in pieces of any size, so that how they are split does not change the
// result. add() cuts them into 32-byte blocks and holds back an unfinished one, and addBlock()
// folds each block into the four lanes. value() joins length, lanes and held bytes without
// changing them, so more may be added afterwards.
constexpr quint64 prime1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 prime2 = 0xC2B2AE3D27D4EB4FULL;

quint64 mixed(quint64 lane, quint64 word) {
    return std::rotl(lane + word * prime2, 31) * prime1;
}

quint64 avalanche(quint64 value) {
    value ^= value >> 33;
    value *= prime2;
    value ^= value >> 29;
    value *= prime1;
    return value ^ (value >> 32);
}

}  // namespace

void CacheChecksum::addBlock(const char* block) {
    for (size_t lane = 0; lane < lanes_.size(); ++lane) {
        // Read as little-endian, so that machines of either byte order get the same sum.
        lanes_[lane] = mixed(lanes_[lane], qFromLittleEndian<quint64>(block + 8 * lane));
    }
}

void CacheChecksum::add(QByteArrayView bytes) {
    length_ += static_cast<quint64>(bytes.size());
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    // With 20 bytes held and 50 added, 12 fill the held block, 32 go in directly and 6 are held.
    if (heldSize_ > 0) {
        const qsizetype taken = std::min(left, blockSize - heldSize_);
        std::memcpy(held_.data() + heldSize_, data, static_cast<size_t>(taken));
        heldSize_ += taken;
        data += taken;
        left -= taken;
        // Still short of a block: going on would overwrite the held bytes from their start.
        if (heldSize_ < blockSize) {
            return;
        }
        addBlock(held_.data());
        heldSize_ = 0;
    }
    for (; left >= blockSize; data += blockSize, left -= blockSize) {
        addBlock(data);
    }
    std::memcpy(held_.data(), data, static_cast<size_t>(left));
    heldSize_ = left;
}

quint64 CacheChecksum::value() const {
    quint64 sum = avalanche(length_);
    for (const quint64 lane : lanes_) {
        sum = mixed(sum, avalanche(lane));
    }
    for (qsizetype at = 0; at < heldSize_; ++at) {
        sum = mixed(sum, static_cast<unsigned char>(held_[static_cast<size_t>(at)]));
    }
    return avalanche(sum);
}

std::array<char, 8> CacheChecksum::result() const {
    std::array<char, 8> bytes{};
    qToLittleEndian(value(), bytes.data());
    return bytes;
}

quint64 CacheChecksum::ofWhole(QByteArrayView bytes) {
    CacheChecksum sum;
    sum.add(bytes);
    return sum.value();
}

}  // namespace melorack
