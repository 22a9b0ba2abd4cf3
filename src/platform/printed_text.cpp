// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printed_text.h"

namespace melorack {

namespace {

// Copies a text unit by unit, replacing control characters and the escaped bytes of the range
// below with backslash escapes. The caller's choice affects the line feed alone. Controls with a
// letter of their own get it; the others are written as octal bytes.
constexpr char16_t firstEscapedByte = 0xDC80;  // a byte that is not UTF-8, as path_bytes.h holds it
constexpr char16_t lastEscapedByte = 0xDC9F;

bool isControl(char16_t c, LineFeeds lineFeeds) {
    if (c == u'\n') {
        return lineFeeds == LineFeeds::Escape;
    }
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString octal(unsigned byte) {
    // Padded to three digits, so that a digit following in the text cannot be read as part of the
    // escape: 27 gives "\033".
    return QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
}

QString escaped(char16_t c) {
    switch (c) {
        case u'\a':
            return QStringLiteral("\\a");
        case u'\b':
            return QStringLiteral("\\b");
        case u'\t':
            return QStringLiteral("\\t");
        case u'\n':
            return QStringLiteral("\\n");
        case u'\v':
            return QStringLiteral("\\v");
        case u'\f':
            return QStringLiteral("\\f");
        case u'\r':
            return QStringLiteral("\\r");
        default:
            break;
    }
    if (c < 0x80) {
        return octal(c);
    }
    // U+0080 to U+009F in UTF-8: 0xC2, then the code point itself.
    return octal(0xC2) + octal(c);
}

}  // namespace

QString printedText(QStringView text, LineFeeds lineFeeds) {
    QString printed;
    printed.reserve(text.size());
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        if (isControl(c, lineFeeds)) {
            printed += escaped(c);
        } else if (c >= firstEscapedByte && c <= lastEscapedByte) {
            // U+DC9B stands for the single byte 0x9B and gives "\233", whereas the code point
            // U+009B gives two bytes, "\302\233". Escaped bytes from 0xA0 upwards are copied as
            // they are.
            printed += octal(c - 0xDC00);
        } else {
            printed += character;
        }
    }
    return printed;
}

}  // namespace melorack
