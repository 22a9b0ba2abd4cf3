// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "squeezed_bytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace melorack {

// Strings of bytes kept end to end in one block, each found by where it
// ends. An end is kept in 32 bits: the few places where the block passes a
// multiple of 4 GiB are kept apart, so that a million strings cost 4 bytes
// each beside their bytes.
class PackedStrings {
public:
    void append(QByteArrayView bytes);

    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }
    qsizetype byteCount() const { return bytes_.size(); }
    QByteArrayView at(qsizetype index) const;

    void squeezeInto(SqueezedBytes& squeezed) const;
    static PackedStrings unsqueezed(SqueezedBytes& squeezed);

    bool operator==(const PackedStrings& other) const {
        return ends_ == other.ends_ && wraps_ == other.wraps_ && bytes_ == other.bytes_;
    }

private:
    qsizetype endOf(qsizetype index) const;

    QByteArray bytes_;
    QList<quint32> ends_;     // the low 32 bits of where each string ends
    QList<qsizetype> wraps_;  // the first string ending past each multiple of 4 GiB
};

}  // namespace melorack
