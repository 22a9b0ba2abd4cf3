#include "table_text.h"

#include "artist_tally.h"
#include "path_bytes.h"

namespace melorack {

namespace {

QByteArray shownUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8() ? bytes.toByteArray() : shownText(decodePathBytes(bytes)).toUtf8();
}

bool mightRunAsFormula(QByteArrayView field) {
    return !field.isEmpty() &&
           (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@');
}

bool needsQuotes(QByteArrayView field) {
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

void appendField(QByteArray& text, QByteArrayView bytes, bool first = false) {
    if (!first) {
        text.append(',');
    }
    if (!mightRunAsFormula(bytes) && !needsQuotes(bytes) && bytes.isValidUtf8()) {
        text.append(bytes);  // as almost every field is
        return;
    }
    QByteArray field = shownUtf8(bytes);
    if (mightRunAsFormula(field)) {
        field.prepend('\'');
    }
    if (!needsQuotes(field)) {
        text.append(field);
        return;
    }
    text.append('"');
    text.append(field.replace("\"", "\"\""));
    text.append('"');
}

void appendField(QByteArray& text, const QString& value) {
    appendField(text, QByteArrayView(value.toUtf8()));
}

}  // namespace

ArtistAndTitle splitEntry(QByteArrayView entry) {
    if (!entry.contains(QByteArrayView(" - "))) {
        return {{}, entry};
    }
    const QByteArrayView artist = artistOf(entry);
    // The artist ends at a " - " or at a ", ", both of which are the break.
    const qsizetype breakLength = entry.sliced(artist.size()).startsWith(" - ") ? 3 : 2;
    return {artist, entry.sliced(artist.size() + breakLength)};
}

void appendTableHeader(QByteArray& text, bool withTags) {
    text.append(withTags ? "Artist,Title,File,Album,Track,Year\r\n" : "Artist,Title,File\r\n");
}

void appendTableRow(QByteArray& text, QByteArrayView entry, QByteArrayView path,
                    const SongTags* tags) {
    const ArtistAndTitle split = splitEntry(entry);
    appendField(text, split.artist, true);
    appendField(text, split.title);
    appendField(text, path);
    if (tags != nullptr) {
        appendField(text, tags->album);
        appendField(text, tags->track);
        appendField(text, tags->year);
    }
    text.append("\r\n");
}

}  // namespace melorack
