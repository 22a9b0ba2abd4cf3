// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

#include <cstring>

namespace melorack {

// Blocks of memory squeezed with zlib's quickest level, and back.
class SqueezedBytes {
public:
    void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
    template <typename T>
    void add(const QList<T>& items) {
        add(items.constData(), items.size() * qsizetype(sizeof(T)));
    }

    // The blocks in the order they were added, each taken once.
    QByteArray takeBytes() { return qUncompress(parts_[next_++]); }
    template <typename T>
    QList<T> takeList() {
        const QByteArray bytes = takeBytes();
        QList<T> items(bytes.size() / qsizetype(sizeof(T)));
        if (!items.isEmpty()) {
            std::memcpy(items.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        return items;
    }

private:
    void add(const void* data, qsizetype size) {
        parts_.append(qCompress(static_cast<const uchar*>(data), size, 1));
    }

    QList<QByteArray> parts_;
    qsizetype next_ = 0;
};

}  // namespace melorack
