// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"
#include "list_outcome.h"
#include "list_values.h"
#include "own_files.h"
#include "song_export_stream.h"
#include "song_list.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace melorack {

// The playlist and the table that `melorack --list` writes beside the page.

// Whether the run is to keep the paths of its songs, which the two files need.
bool wantsExports(const ListValues& values);

// Why the run may not start, before it touches anything: a playlist or a
// table that names a node that is not a regular file, one of the program's
// own files, or another file of the same run. Empty when both may be
// written; otherwise a message as a failed run's.
QString exportRefusal(const ListValues& values, const OwnFiles& own);

// The playlist and the table of one run. Each file of the run's is begun
// with the run's first songs and written on a thread of its own as the walk
// makes them (addSong() hears of each); begin() tells that the walk is over,
// and each file is finished and brought to the disk beside the old one
// while the run writes its page. Once the new page is in place
// (pageInPlace(), from the run's thread), each takes the old one's place on
// its thread. finish() then, for a run whose page is new, waits for them
// (and writes those for standard output, from the run's songs); for any
// other run it throws them away, leaving the old files as they were. A file
// that could not be written fails the run with a message that says the page
// is new and that file the old one.
class ListExports final : public ExportedSongSink {
public:
    explicit ListExports(const ListValues& values);
    ~ListExports();  // stops and throws away what is not finished
    ListExports(const ListExports&) = delete;
    ListExports& operator=(const ListExports&) = delete;

    // Whether the run is to keep the paths of its songs: a file on standard
    // output is written from them once the page is in place.
    bool keepsPaths() const;
    // Whether a file is written as the songs come, from addSong().
    bool writesAsSongsCome() const;

    void addSong(QByteArrayView entry, QByteArrayView path, const ExportedTags* tags) override;
    void begin(const ExportedSongs& exported);
    void pageInPlace();
    ListOutcome finish(ListOutcome outcome, const ExportedSongs& exported, bool pageIsNew);

private:
    struct File;

    void handBlock();

    const ListValues values_;
    const QByteArray currentFolder_;
    std::vector<std::unique_ptr<File>> files_;
    std::shared_ptr<ExportedSongBlock> block_;  // the songs not yet handed to the files
    bool begun_ = false;
};

}  // namespace melorack
