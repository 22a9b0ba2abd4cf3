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
    const QByteArrayView folder = path.first(slash + 1);
    const qsizetype lastStart = folderEnds_.size() < 2 ? 0 : folderEnds_[folderEnds_.size() - 2];
    if (folderEnds_.isEmpty() || QByteArrayView(folders_).sliced(lastStart) != folder) {
        folders_.append(folder);
        folderEnds_.append(folders_.size());
    }
    pathFolders_.append(folderEnds_.size() - 1);
    names_.append(path.sliced(slash + 1));
    nameEnds_.append(names_.size());
}

QByteArray SongList::pathAt(qsizetype index) const {
    const qsizetype folder = pathFolders_[index];
    const qsizetype folderStart = folder == 0 ? 0 : folderEnds_[folder - 1];
    const qsizetype nameStart = index == 0 ? 0 : nameEnds_[index - 1];
    QByteArray path = QByteArrayView(folders_)
                          .sliced(folderStart, folderEnds_[folder] - folderStart)
                          .toByteArray();
    path.append(QByteArrayView(names_).sliced(nameStart, nameEnds_[index] - nameStart));
    return path;
}

}  // namespace melorack
