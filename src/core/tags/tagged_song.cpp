// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tagged_song.h"

#include "path_bytes.h"

#include <QList>

namespace melorack {

namespace {

const QString dash = QStringLiteral(" - ");

// The artist of an entry as the artist list takes it: the text before the
// first " - ", or before the first ", " when that comes earlier.
QString fileArtist(const QString& entry) {
    const qsizetype dashAt = entry.indexOf(dash);
    const qsizetype end = dashAt < 0 ? entry.size() : dashAt;
    const qsizetype comma = entry.indexOf(QStringLiteral(", "));
    return entry.left(comma >= 0 && comma < end ? comma : end);
}

QString fileTitle(const QString& entry) {
    const qsizetype dashAt = entry.indexOf(dash);
    return dashAt < 0 ? entry : entry.mid(dashAt + dash.size());
}

bool isTrackNumber(const QString& artist) {
    if (artist.isEmpty()) {
        return false;
    }
    for (const QChar c : artist) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// The folder above the song's album when the song lies two folders or more
// below the listed one, otherwise the song's own folder.
QString folderArtist(QByteArrayView path, QByteArrayView folder) {
    QByteArrayView below = path;
    if (below.startsWith(folder)) {
        below = below.sliced(folder.size());
    }
    QList<QByteArrayView> names;
    for (qsizetype start = 0; start <= below.size();) {
        qsizetype end = below.indexOf('/', start);
        if (end < 0) {
            end = below.size();
        }
        if (end > start) {
            names.append(below.sliced(start, end - start));
        }
        start = end + 1;
    }
    if (names.size() >= 3) {
        return decodePathBytes(names[names.size() - 3]);
    }
    if (names.size() == 2) {
        return decodePathBytes(names[0]);
    }
    const qsizetype slash = folder.lastIndexOf('/');
    return decodePathBytes(folder.sliced(slash + 1));
}

}  // namespace

bool namesItsSong(const SongTags& tags) {
    return !tags.artist.isEmpty() && !tags.title.isEmpty();
}

NamedSong songOfTags(const SongTags& tags) {
    return {tags.artist + dash + tags.title, tags.artist};
}

NamedSong nameSong(const QString& fileEntry, QByteArrayView path, QByteArrayView folder,
                   const SongTags& tags) {
    if (namesItsSong(tags)) {
        return songOfTags(tags);
    }
    const QString byName = fileArtist(fileEntry);
    const bool numbered = isTrackNumber(byName);
    if (tags.artist.isEmpty() && tags.title.isEmpty() && !numbered) {
        return {fileEntry, byName};
    }
    QString artist = tags.artist;
    if (artist.isEmpty()) {
        artist = numbered ? folderArtist(path, folder) : byName;
    }
    const QString title = tags.title.isEmpty() ? fileTitle(fileEntry) : tags.title;
    return {artist + dash + title, artist};
}

}  // namespace melorack
