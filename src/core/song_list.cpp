/*
 * Stores the songs without separators, so the ends alone tell them apart.
 */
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

// The songs "ab", "" and "c" give the text "abc" and the ends 2, 2, 3: the empty song keeps its
// place.
void SongList::appendUtf8(QByteArrayView song) {
    text_.append(song);
    ends_.append(text_.size());
}

// The view points into the list's own bytes, so it must not outlive them or a change to them.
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

}  // namespace melorack
