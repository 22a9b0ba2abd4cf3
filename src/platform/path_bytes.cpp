// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "path_bytes.h"

#include <algorithm>

namespace melorack {

namespace {

// Turns bytes into UTF-16 text and back without losing any byte. Decoding asks sequenceAt() for a
// valid UTF-8 sequence wherever a byte is 0x80 or more, and maps a byte that starts none to a lone
// surrogate. Encoding goes unit by unit and undoes both steps. The two share the escape range
// below, which must cover the bytes 0x80 to 0xFF exactly.
constexpr char16_t escapeBase = 0xDC00;
constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0x80) == 0; });
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence that starts at `at`, and the code
// point it stands for; a length of 0 when no valid sequence starts there.
// The ranges of the second byte keep out overlong forms, the surrogates and
// code points beyond U+10FFFF.
struct Sequence {
    qsizetype length = 0;
    char32_t point = 0;
};

// Needs `at` to lie within the bytes, as the lead byte is read unchecked. The lead gives the
// length and the top bits, and each further byte adds six: for 0xE2 0x82 0xAC the point goes from
// 0x02 to 0x82 to 0x20AC.
Sequence sequenceAt(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // ASCII, a continuation byte, 0xC0, 0xC1 and 0xF5 upwards start no sequence of several
        // bytes.
        return {};
    }
    // The length is compared first, so a sequence cut off by the end of the bytes is refused
    // before its second byte is read.
    if (bytes.size() - at < length || byte(1) < low || byte(1) > high) {
        return {};
    }
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return {};
        }
        point = (point << 6) | (byte(i) & 0x3F);
    }
    return {length, point};
}

bool isEscape(char16_t unit) {
    return unit >= firstEscape && unit <= lastEscape;
}

void appendUtf8(QByteArray& out, char32_t point) {
    if (point < 0x80) {
        out.append(static_cast<char>(point));
    } else if (point < 0x800) {
        out.append(static_cast<char>(0xC0 | (point >> 6)));
        out.append(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.append(static_cast<char>(0xE0 | (point >> 12)));
        out.append(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (point >> 18)));
        out.append(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

QString decodePathBytes(QByteArrayView bytes) {
    // Bytes below 0x80 mean the same in Latin-1 and UTF-8, so such a name needs no scan.
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), bytes.size());
    }
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            text.append(QChar(lead));
            ++at;
            continue;
        }
        const Sequence sequence = sequenceAt(bytes, at);
        if (sequence.length == 0) {
            // Only this one byte is escaped and the scan goes on at the next: 0xE2 0x41 gives
            // U+DCE2 and then "A".
            text.append(QChar(static_cast<char16_t>(escapeBase + lead)));
            ++at;
            continue;
        }
        if (sequence.point < 0x10000) {
            text.append(QChar(static_cast<char16_t>(sequence.point)));
        } else {
            text.append(QChar(QChar::highSurrogate(sequence.point)));
            text.append(QChar(QChar::lowSurrogate(sequence.point)));
        }
        at += sequence.length;
    }
    return text;
}

QByteArray encodePathBytes(QStringView text) {
    QByteArray bytes;
    // Enough for any text: one unit gives at most three bytes, and a surrogate pair gives four for
    // its two units.
    bytes.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (!QChar::isSurrogate(unit)) {
            appendUtf8(bytes, unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            // A pair is taken whole before escapes are looked for, because its low half can lie in
            // the escape range: U+1F480 is 0xD83D 0xDC80, and its second unit must not become the
            // byte 0x80.
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (isEscape(unit)) {
            bytes.append(static_cast<char>(unit - escapeBase));
        } else {
            bytes.append('?');
        }
    }
    return bytes;
}

QString shownText(QStringView text) {
    return QString::fromUtf8(encodePathBytes(text));
}

}  // namespace melorack
