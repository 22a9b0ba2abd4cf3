// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_text.h"

#include "path_bytes.h"
#include "song_export_bytes.h"

#include <algorithm>

#include <string.h>

namespace melorack {

namespace {

bool mightRunAsFormula(QByteArrayView field) {
    return !field.isEmpty() &&
           (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@');
}

bool needsQuotes(QByteArrayView field) {
    return holdsAnyOf<',', '"', '\r', '\n'>(field);
}

// A field in UTF-8: a "'" in front of what a spreadsheet would run, and in
// quotes, its quotes doubled, where it holds a comma, a quote or a line
// break.
void appendShownField(QByteArray& text, QByteArrayView field) {
    const QByteArrayView guard = mightRunAsFormula(field) ? "'" : "";
    if (!needsQuotes(field)) {
        appendAll(text, guard, field);  // as almost every field is
        return;
    }
    appendAll(text, "\"", guard);
    for (qsizetype start = 0;;) {
        const qsizetype quote = field.indexOf('"', start);
        if (quote < 0) {
            appendAll(text, field.sliced(start), "\"");
            return;
        }
        appendAll(text, field.sliced(start, quote + 1 - start), "\"");
        start = quote + 1;
    }
}

void appendField(QByteArray& text, QByteArrayView bytes, bool first = false) {
    if (!first) {
        text.append(',');
    }
    if (bytes.isValidUtf8()) {
        appendShownField(text, bytes);
    } else {
        appendShownField(text, shownText(decodePathBytes(bytes)).toUtf8());
    }
}

void appendField(QByteArray& text, const QString& value) {
    appendField(text, QByteArrayView(value.toUtf8()));
}

}  // namespace

// The breaks are searched with memmem, much faster than a matcher made for
// every song.
ArtistAndTitle splitEntry(QByteArrayView entry) {
    const auto find = [&entry](const char* text, size_t length, qsizetype within) {
        const void* found = memmem(entry.data(), static_cast<size_t>(within), text, length);
        return found == nullptr ? qsizetype(-1) : static_cast<const char*>(found) - entry.data();
    };
    const qsizetype dash = find(" - ", 3, entry.size());
    if (dash < 0) {
        return {{}, entry};
    }
    // As the tally splits it: a ", " that starts before the " - " ends the
    // artist, even where the two overlap.
    const qsizetype comma = find(", ", 2, std::min(entry.size(), dash + 2));
    if (comma >= 0 && comma < dash) {
        return {entry.first(comma), entry.sliced(comma + 2)};
    }
    return {entry.first(dash), entry.sliced(dash + 3)};
}

void appendTableHeader(QByteArray& text, bool withTags) {
    text.append(withTags ? "Artist,Title,File,Album,Track,Year\r\n" : "Artist,Title,File\r\n");
}

void appendTableRow(QByteArray& text, QByteArrayView entry, QByteArrayView path,
                    const ExportedTags* tags) {
    const ArtistAndTitle split = splitEntry(entry);
    appendField(text, split.artist, true);
    appendField(text, split.title);
    appendField(text, path);
    if (tags != nullptr) {
        appendField(text, tags->album);
        appendField(text, tags->track == 0 ? QString() : QString::number(tags->track));
        appendField(text, tags->year == 0 ? QString() : QString::number(tags->year));
    }
    text.append("\r\n");
}

}  // namespace melorack
