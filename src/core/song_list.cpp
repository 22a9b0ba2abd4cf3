// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_list.h"

#include "path_bytes.h"

namespace melorack {

SongList::SongList(const QStringList& songs) {
    for (const QString& song : songs) {
        append(song);
    }
}

void SongList::append(QStringView song) {
    appendUtf8(encodePathBytes(song));
}

void SongList::appendUtf8(QByteArrayView song) {
    text_.append(song);
    ends_.append(text_.size());
}

QByteArrayView SongList::utf8At(qsizetype index) const {
    const qsizetype start = index == 0 ? 0 : ends_[index - 1];
    return QByteArrayView(text_).sliced(start, ends_[index] - start);
}

QStringList SongList::toStringList() const {
    QStringList songs;
    songs.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) {
        songs.append(at(i));
    }
    return songs;
}

void SongList::setLastPath(QByteArrayView path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArrayView folderPart = path.first(slash + 1);
    const QByteArrayView name = path.sliced(slash + 1);
    if (folderEnds_.isEmpty() || folder(folderEnds_.size() - 1) != folderPart) {
        folders_.append(folderPart);
        folderEnds_.append(folders_.size());
    }
    pathFolders_.append(static_cast<qint32>(folderEnds_.size() - 1));
    const QByteArrayView song = utf8At(size() - 1);
    if (name.size() == song.size() + 4 && name.startsWith(song) && name.endsWith(".mp3")) {
        nameIndexes_.append(-1);
        return;
    }
    names_.append(name);
    nameEnds_.append(names_.size());
    nameIndexes_.append(static_cast<qint32>(nameEnds_.size() - 1));
}

QByteArrayView SongList::folder(qsizetype folderIndex) const {
    const qsizetype start = folderIndex == 0 ? 0 : folderEnds_[folderIndex - 1];
    return QByteArrayView(folders_).sliced(start, folderEnds_[folderIndex] - start);
}

void SongList::appendNameTo(QByteArray& text, qsizetype index) const {
    const qint32 name = nameIndexes_[index];
    if (name < 0) {
        text.append(utf8At(index));
        text.append(".mp3");
        return;
    }
    const qsizetype start = name == 0 ? 0 : nameEnds_[name - 1];
    text.append(QByteArrayView(names_).sliced(start, nameEnds_[name] - start));
}

QByteArray SongList::pathAt(qsizetype index) const {
    QByteArray path = folder(pathFolders_[index]).toByteArray();
    appendNameTo(path, index);
    return path;
}

}  // namespace melorack
