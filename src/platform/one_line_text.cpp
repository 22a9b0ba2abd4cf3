// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "one_line_text.h"

namespace melorack {

namespace {

// Narrows a view past the CR and LF at both ends of a text, then copies the rest, writing a space
// for each break inside; a separate test tells whether a text holds a break at all.
bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}  // namespace

QString asOneLine(QStringView text) {
    while (!text.isEmpty() && isLineBreak(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isLineBreak(text.back())) {
        text.chop(1);
    }
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            line.append(text[i]);
            continue;
        }
        line.append(QLatin1Char(' '));
        // CR LF is one break, so its LF is skipped: "a\r\nb" gives "a b", while "a\n\nb" gives two
        // spaces.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
            text[i + 1] == QLatin1Char('\n')) {
            ++i;
        }
    }
    return line;
}

bool holdsLineBreak(QStringView text) {
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace melorack
