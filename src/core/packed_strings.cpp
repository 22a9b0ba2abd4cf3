// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "packed_strings.h"

#include <algorithm>

namespace melorack {

namespace {
// Keeps byte strings back to back in one block and finds each again from where it and its
// neighbour end. Appending records the low 32 bits of the block's new size, and an entry in wraps_
// for each multiple of 4 GiB reached; reading counts those entries to rebuild the full end.
constexpr int lowBits = 32;
}  // namespace

void PackedStrings::append(QByteArrayView bytes) {
    bytes_.append(bytes);
    const qsizetype end = bytes_.size();
    // Runs before the end is added, so ends_.size() is still this string's index. One long string
    // can pass several multiples: growing from 3 to 9 GiB adds its index twice.
    while ((end >> lowBits) > wraps_.size()) {
        wraps_.append(ends_.size());
    }
    ends_.append(static_cast<quint32>(end));
}

qsizetype PackedStrings::endOf(qsizetype index) const {
    const qsizetype low = ends_[index];
    if (wraps_.isEmpty()) {
        return low;
    }
    // wraps_ is in ascending order, so this counts the entries not above index: with wraps_ {5,
    // 5}, string 4 gets 0 and string 5 gets 2.
    const qsizetype high = std::upper_bound(wraps_.begin(), wraps_.end(), index) - wraps_.begin();
    return (high << lowBits) | low;
}

QByteArrayView PackedStrings::at(qsizetype index) const {
    const qsizetype start = index == 0 ? 0 : endOf(index - 1);
    return QByteArrayView(bytes_).sliced(start, endOf(index) - start);
}

void PackedStrings::squeezeInto(SqueezedBytes& squeezed) const {
    squeezed.add(bytes_);
    squeezed.add(ends_);
    squeezed.add(wraps_);
}

PackedStrings PackedStrings::unsqueezed(SqueezedBytes& squeezed) {
    PackedStrings strings;
    // The parts are taken in the order squeezeInto adds them; change both together.
    strings.bytes_ = squeezed.takeBytes();
    strings.ends_ = squeezed.takeList<quint32>();
    strings.wraps_ = squeezed.takeList<qsizetype>();
    return strings;
}

}  // namespace melorack
