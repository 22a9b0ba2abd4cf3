// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_list.h"

#include "path_bytes.h"

#include <algorithm>

namespace melorack {

namespace {
// Packs song entries end to end and, for runs that ask for it, the paths of their files beside
// them. Each append can be followed by setLastPath, which files the path under the song just
// appended, so the two must alternate. Since songs only ever arrive at the end, the lists of song
// indexes stay in ascending order, and the binary searches that put a path together again rely on
// that.
constexpr qsizetype extensionLength = 4;

// Where `song` stands in `songs`, which are in order, or -1.
qsizetype placeOf(const QList<qsizetype>& songs, qsizetype song) {
    // lower_bound stops at the first index not below `song`, so equality is still to be checked:
    // in {2, 5, 9}, 5 gives 1, while 6 lands on 9 and gives -1.
    const auto found = std::lower_bound(songs.begin(), songs.end(), song);
    return found != songs.end() && *found == song ? found - songs.begin() : -1;
}
}  // namespace

SongList::SongList(const QStringList& songs) {
    for (const QString& song : songs) {
        append(song);
    }
}

void SongList::append(QStringView song) {
    appendUtf8(encodePathBytes(song));
}

void SongList::appendUtf8(QByteArrayView song) {
    if (countsOnly_) {
        ++counted_;
        return;
    }
    text_.append(song);
}

QByteArrayView SongList::utf8At(qsizetype index) const {
    return text_.at(index);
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
    const qsizetype last = size() - 1;
    // Without a slash this is -1, which leaves the folder empty and the whole path as the name.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArrayView folderPart = path.first(slash + 1);
    const QByteArrayView name = path.sliced(slash + 1);
    // Only the latest folder is compared, so one that comes back after another is kept again under
    // a new index.
    if (folders_.isEmpty() || folders_.at(folders_.size() - 1) != folderPart) {
        folders_.append(folderPart);
        folderFirstSongs_.append(last);
    }
    ++pathCount_;
    const QByteArrayView song = utf8At(last);
    // For "A - B", the name "A - B.mp3" keeps nothing and "A - B.ogg" keeps ".ogg"; "A - B.flac"
    // is five bytes longer, so it is kept whole.
    if (name.size() != song.size() + extensionLength || !name.startsWith(song)) {
        namedSongs_.append(last);
        names_.append(name);
    } else if (!name.endsWith(".mp3")) {
        extensionSongs_.append(last);
        extensions_.append(name.last(extensionLength));
    }
}

qsizetype SongList::folderIndexAt(qsizetype index) const {
    // With first songs {0, 3, 7}, song 5 gives 2 - 1 = 1. Without folders the result is -1.
    return std::upper_bound(folderFirstSongs_.begin(), folderFirstSongs_.end(), index) -
           folderFirstSongs_.begin() - 1;
}

void SongList::appendNameTo(QByteArray& text, qsizetype index) const {
    if (const qsizetype named = placeOf(namedSongs_, index); named >= 0) {
        text.append(names_.at(named));
        return;
    }
    text.append(utf8At(index));
    const qsizetype other = placeOf(extensionSongs_, index);
    text.append(other < 0
                    ? QByteArrayView(".mp3")
                    : QByteArrayView(extensions_).sliced(other * extensionLength, extensionLength));
}

SqueezedBytes SongList::squeezed() const {
    SqueezedBytes squeezed;
    text_.squeezeInto(squeezed);
    folders_.squeezeInto(squeezed);
    squeezed.add(folderFirstSongs_);
    squeezed.add(extensionSongs_);
    squeezed.add(extensions_);
    squeezed.add(namedSongs_);
    names_.squeezeInto(squeezed);
    // The blocks carry no names: unsqueezed must take them in exactly this order.
    squeezed.add(QList<qsizetype>{pathCount_, counted_, countsOnly_ ? 1 : 0});
    return squeezed;
}

SongList SongList::unsqueezed(SqueezedBytes squeezed) {
    SongList songs;
    songs.text_ = PackedStrings::unsqueezed(squeezed);
    songs.folders_ = PackedStrings::unsqueezed(squeezed);
    songs.folderFirstSongs_ = squeezed.takeList<qsizetype>();
    songs.extensionSongs_ = squeezed.takeList<qsizetype>();
    songs.extensions_ = squeezed.takeBytes();
    songs.namedSongs_ = squeezed.takeList<qsizetype>();
    songs.names_ = PackedStrings::unsqueezed(squeezed);
    const QList<qsizetype> counts = squeezed.takeList<qsizetype>();
    songs.pathCount_ = counts.value(0);
    songs.counted_ = counts.value(1);
    songs.countsOnly_ = counts.value(2) != 0;
    return songs;
}

QByteArray SongList::pathAt(qsizetype index) const {
    QByteArray path = folder(folderIndexAt(index)).toByteArray();
    appendNameTo(path, index);
    return path;
}

}  // namespace melorack
