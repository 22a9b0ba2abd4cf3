// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "playlist_text.h"

#include "path_bytes.h"
#include "song_export_bytes.h"

#include <QList>

namespace melorack {

namespace {

// Builds an M3U playlist by appending to the caller's bytes, and cleans the paths that go into it.
// appendPlaylistSong turns down a path with a line break before it appends anything, then cuts the
// playlist's folder off the front of the path. That cut compares plain bytes, so both must already
// be in the form cleanAbsolutePath gives.
bool holdsLineBreak(QByteArrayView text) {
    return holdsAnyOf<'\r', '\n'>(text);
}

// The entry as the page shows it, on one line.
void appendEntryLine(QByteArray& text, QByteArrayView entry) {
    if (!holdsLineBreak(entry) && entry.isValidUtf8()) {
        text.append(entry);  // as almost every entry is
        return;
    }
    // Bytes that are not valid UTF-8 are decoded as a path's and encoded anew, so that what is
    // appended is text.
    QByteArray shown =
        entry.isValidUtf8() ? entry.toByteArray() : shownText(decodePathBytes(entry)).toUtf8();
    // Each break becomes a space of its own, so CR LF leaves two spaces.
    shown.replace('\n', ' ').replace('\r', ' ');
    text.append(shown);
}

}  // namespace

void appendPlaylistHead(QByteArray& text) {
    text.append("#EXTM3U\n");
}

bool appendPlaylistSong(QByteArray& text, QByteArrayView entry, QByteArrayView path,
                        QByteArrayView playlistFolder) {
    if (holdsLineBreak(path)) {
        return false;
    }
    QByteArrayView shownPath = path;
    const char* dotSlash = "";
    // The folder's own trailing "/" is left out of the length. For the root folder that gives 0,
    // so /a.mp3 has its separator at index 0 and becomes a.mp3.
    const qsizetype folderLength =
        playlistFolder.endsWith('/') ? playlistFolder.size() - 1 : playlistFolder.size();
    // The size test comes first: it keeps at() in range and makes sure a name is left after the
    // separator. The separator test keeps /music2/a.mp3 from counting as a song under /music.
    if (path.size() > folderLength + 1 && path.startsWith(playlistFolder.first(folderLength)) &&
        path.at(folderLength) == '/') {
        shownPath = path.sliced(folderLength + 1);
        // Only a shortened path can begin with "#", as an absolute one begins with "/".
        if (shownPath.startsWith('#')) {
            dotSlash = "./";
        }
    }
    if (!holdsLineBreak(entry) && entry.isValidUtf8()) {  // as almost every entry is
        appendAll(text, "#EXTINF:-1,", entry, "\n", dotSlash, shownPath, "\n");
        return true;
    }
    text.append("#EXTINF:-1,");
    appendEntryLine(text, entry);
    text.append('\n');
    appendAll(text, dotSlash, shownPath, "\n");
    return true;
}

QByteArray cleanAbsolutePath(QByteArrayView path, QByteArrayView currentFolder) {
    // These are views into path and currentFolder, joined only at the end. From /m/x, the path
    // ../b gives m, x, then drops x and adds b: /m/b.
    QList<QByteArrayView> parts;
    auto addParts = [&parts](QByteArrayView text) {
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf('/', start);
            if (end < 0) {
                end = text.size();
            }
            const QByteArrayView part = text.sliced(start, end - start);
            if (part == "..") {
                // A ".." at the root has nothing to drop and is passed over, so /../a gives /a.
                if (!parts.isEmpty()) {
                    parts.removeLast();
                }
            } else if (!part.isEmpty() && part != ".") {
                parts.append(part);
            }
            start = end + 1;
        }
    };
    if (!path.startsWith('/')) {
        addParts(currentFolder);
    }
    addParts(path);
    QByteArray clean;
    for (const QByteArrayView part : parts) {
        clean.append('/');
        clean.append(part);
    }
    // No parts left means the root, which the loop above would leave as empty text.
    return clean.isEmpty() ? QByteArray("/") : clean;
}

QByteArray folderOfPath(QByteArrayView cleanPath) {
    const qsizetype slash = cleanPath.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : cleanPath.first(slash).toByteArray();
}

}  // namespace melorack
