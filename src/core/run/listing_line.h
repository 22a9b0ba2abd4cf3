// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace melorack {

// A path as one line of the listing. A path that holds a line break (CR or
// LF), or that begins with a double quote, is written in double quotes, with
// `\"` for a double quote, `\\` for a backslash, `\r` for CR and `\n` for LF,
// so that every line is one path; any other path stands as it is.
bool needsQuotesInListing(QByteArrayView path);
QByteArray quotedForListing(QByteArrayView path);

// Appends the path's line to `lines`, its line break too.
void appendListingLine(QByteArray& lines, QByteArrayView path);

// The path a line of the listing stands for.
QByteArray pathOfListingLine(QByteArrayView line);

// Calls `each` with every line of `lines`, lines of the listing each with its
// line break, without that break.
template <typename Each>
void forEachListingLine(QByteArrayView lines, Each&& each) {
    for (qsizetype start = 0; start < lines.size();) {
        qsizetype end = lines.indexOf('\n', start);
        if (end < 0) {
            end = lines.size();
        }
        QByteArrayView line = lines.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        each(line);
        start = end + 1;
    }
}

// Calls `each` with the path every line of `lines` stands for.
template <typename Each>
void forEachListingPath(QByteArrayView lines, Each&& each) {
    forEachListingLine(lines, [&each](QByteArrayView line) {
        if (line.startsWith('"')) {
            each(QByteArrayView(pathOfListingLine(line)));
        } else {
            each(line);
        }
    });
}

// The paths that lines of the listing, each with its line break, stand for,
// each ended by a NUL.
QByteArray nulEndedPathsOfListingLines(QByteArrayView lines);

}  // namespace melorack
