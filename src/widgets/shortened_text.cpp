// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shortened_text.h"

#include <QStringList>

#include <algorithm>

namespace melorack {

namespace {

// Shortens text line by line, so that the line breaks stay and each long line keeps its two ends.
const QChar ellipsis(0x2026);

QString shortenedLine(const QString& line, qsizetype kept) {
    if (line.size() <= kept) {
        return line;
    }
    // The ellipsis takes one of the kept units and the tail gets the odd one: 8 kept gives a head
    // of 3 and a tail of 4.
    qsizetype head = (kept - 1) / 2;
    qsizetype tail = kept - 1 - head;
    // A cut through a surrogate pair drops the half left over, so the result can be shorter than
    // `kept`.
    if (head > 0 && line.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && line.at(line.size() - tail).isLowSurrogate()) {
        --tail;
    }
    return line.left(head) + ellipsis + line.right(tail);
}

}  // namespace

qsizetype longestLineLength(const QString& text) {
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        longest = std::max(longest, line.size());
    }
    return longest;
}

QString shortenedLines(const QString& text, qsizetype kept) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = shortenedLine(line, kept);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace melorack
