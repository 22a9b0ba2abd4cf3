// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_tags.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <stop_token>
#include <vector>

#include <sys/stat.h>

namespace melorack {

// What tells a song file's version apart: its device and inode, its size and
// the time of its last change in nanoseconds.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};
size_t qHash(const FileStamp& stamp, size_t seed = 0) noexcept;
FileStamp stampOf(const struct stat& status);

// The cache file of the songs' tags: $XDG_CACHE_HOME/melorack/tags.cache, by
// default ~/.cache/melorack/tags.cache.
QString tagCachePath();

// The tags of the songs listed before, by their file stamps, so that an
// unchanged song is not opened again. The file is written whole under a name
// of its own and then takes the old one's name, so that a run killed at any
// moment, or another instance writing at the same time, leaves it as it was
// or whole and new; a file that is cut short, altered or anything but a
// regular file is not used, and a later save makes it again.
//
// Each entry belongs to the listed folder of the run that last saw its song.
// A save keeps the entries of the songs seen since load(), those added, and
// those of other folders: a song of this folder that was not seen is gone.
class TagCache {
public:
    explicit TagCache(QString path);

    // Reads the file; a missing or damaged one leaves the cache empty.
    void load(const std::stop_token& stop);
    bool loadedWhole() const { return loadedWhole_; }

    // From any thread, once loaded: the entry of a stamp, or -1.
    qsizetype find(const FileStamp& stamp) const;
    SongTags tagsAt(qsizetype entry) const;

    // From one thread at a time: the song of an entry was seen, or a song
    // read anew.
    void keep(qsizetype entry);
    void add(const FileStamp& stamp, const SongTags& tags);

    // Writes the new cache for a run over `folder` (its bytes), unless
    // nothing changed: empty, or why it could not be written. A stop gives
    // the writing up and keeps the old file.
    QString save(QByteArrayView folder, const std::stop_token& stop);

    qsizetype entryCount() const { return offsets_.size(); }
    qsizetype addedCount() const { return addedCount_; }

private:
    bool parse(const std::stop_token& stop);
    FileStamp stampAt(size_t entry) const;
    size_t slotOf(const FileStamp& stamp) const;
    void index(size_t entry);
    quint32 rootOf(qsizetype entry) const;
    bool changedFor(quint32 root) const;

    QString path_;
    QByteArray file_;  // the loaded file, which the entries point into
    QList<QByteArray> roots_;
    std::vector<qsizetype> offsets_;  // where each entry starts in file_
    std::vector<bool> kept_;
    // The entries by their stamps, open addressed: each slot holds an
    // entry's index and one, or 0 where it is empty.
    std::vector<quint32> slots_;
    QByteArray added_;  // the entries read anew, as the file holds them
    qsizetype addedCount_ = 0;
    bool loadedWhole_ = false;
};

}  // namespace melorack
