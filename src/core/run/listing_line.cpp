// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing_line.h"

#include <cstring>

namespace melorack {

// Called for every path of a run, so with the library's own search, which
// looks at many bytes at a time.
bool needsQuotesInListing(QByteArrayView path) {
    const auto size = static_cast<size_t>(path.size());
    // A quote matters only at the start, where a reader looks for it. A backslash alone needs no
    // quotes, since a line without quotes is never unescaped.
    return path.startsWith('"') || std::memchr(path.data(), '\n', size) != nullptr ||
           std::memchr(path.data(), '\r', size) != nullptr;
}

QByteArray quotedForListing(QByteArrayView path) {
    QByteArray line;
    line.reserve(path.size() + 2);
    line.append('"');
    for (const char c : path) {
        switch (c) {
            case '"':
            case '\\':
                // The backslash must be doubled too, or a name holding a backslash and then an "n"
                // would be read back as a line break.
                line.append('\\').append(c);
                break;
            case '\r':
                line.append("\\r");
                break;
            case '\n':
                line.append("\\n");
                break;
            default:
                line.append(c);
        }
    }
    line.append('"');
    return line;
}

void appendListingLine(QByteArray& lines, QByteArrayView path) {
    if (needsQuotesInListing(path)) {
        lines.append(quotedForListing(path));
    } else {
        lines.append(path);
    }
    lines.append("\r\n");  // as the listing's writer ends its lines
}

QByteArray pathOfListingLine(QByteArrayView line) {
    // Only a line with a quote at both ends is unescaped. The size test keeps a single quote,
    // which is both first and last byte, from passing as a pair.
    if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"')) {
        return line.toByteArray();
    }
    QByteArray path;
    path.reserve(line.size());
    const QByteArrayView quoted = line.sliced(1, line.size() - 2);
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        // A backslash with nothing after it is kept as it stands, which also keeps the step to the
        // next byte in range.
        if (quoted[i] != '\\' || i + 1 == quoted.size()) {
            path.append(quoted[i]);
            continue;
        }
        const char escaped = quoted[++i];
        // Any escaped byte but "r" and "n" stands for itself, which covers both the quote and the
        // backslash.
        path.append(escaped == 'r' ? '\r' : (escaped == 'n' ? '\n' : escaped));
    }
    return path;
}

QByteArray nulEndedPathsOfListingLines(QByteArrayView lines) {
    QByteArray paths;
    // Enough when every line has its break: unescaping never makes a path longer, and the NUL
    // takes the place of the LF.
    paths.reserve(lines.size());
    // The path may be a view of a temporary that lasts only for this call, so its bytes are copied
    // here and the view is not kept.
    forEachListingPath(lines, [&paths](QByteArrayView path) { paths.append(path).append('\0'); });
    return paths;
}

}  // namespace melorack
