// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include "exported_songs.h"
#include "song_list.h"
#include "unmounted_folders.h"

#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>

namespace melorack {

// The folder a run lists: the folder as typed, less one trailing separator.
QString workingFolder(const QString& folderText);

// The files a run reads and writes.
struct SongListFiles {
    QString listingPath;  // the listing of the folder, one path a line
    QString listFile;     // the song list page
    QString bodyPath;     // holds the page's song lines until their count is known
    // The file system table, whose mount points with nothing mounted on them
    // are not listed.
    QString fstabPath = QString::fromLatin1(systemFstab);
    // With tags: the songs are named by their tags, which are kept in this
    // cache. Empty: a run by the file names alone.
    QString tagCache = QString();
};

// The folders below the listed one that a run could not read and skipped.
struct UnreadFolders {
    qint64 count = 0;
    QString firstPath;  // the first of them in listing order
    QString firstReason;
    // Links by an MP3 file's name that lead to no file.
    qint64 linkCount = 0;
    QString firstLinkPath;
    QString firstLinkReason;
    // Folders skipped as the same folder as one listed before (a mount of a
    // folder below itself), and where the first of them was listed.
    qint64 sameFolderCount = 0;
    QString firstSameFolderPath;
    QString firstSameFolderEarlier;  // empty where not known
};

// The songs of a run with tags whose files could not be read.
struct UnreadTags {
    qint64 count = 0;
    QString firstPath;  // the first of them in listing order
    QString firstReason;
};

struct SongListResult {
    SongList songs;        // the song entries, in listing order
    QString error;         // empty, or a message for the user when the run failed
    bool stopped = false;  // the run was asked to stop before it ended
    // The run failed after the new page had taken the old one's place: the
    // songs are the page's, and only the listing is the previous one.
    bool pageIsNew = false;
    UnreadFolders unread;  // of a run that completed
    // Of a run with tags: the artist of each song, in the same order, by
    // which the artist list has one row an artist.
    bool byTags = false;
    SongList artists;
    UnreadTags unreadTags;
    // Of a run with tags that kept the songs' files: what a table shows of
    // each song's tags, in the same order.
    std::optional<QList<ExportedTags>> exportedTags;
};

// A run that failed: "Could not `what`", the path it concerns and the reason.
SongListResult failedRun(QAnyStringView what, const QString& path, const QString& reason);
// The outcome of a run stopped before its end.
SongListResult stoppedRun();

// What a run does with its songs beyond the list and the page: with
// `keepPaths` each keeps the path of its file, `eachSong`, when given, hears
// of each song with its file as it is made, and `onSongs`, when given, hears
// of the whole list from the run's thread once the walk is over, as the page
// is about to be written. `onPageInPlace`, when given, hears from the run's
// thread that the new page has taken the old one's place.
struct SongsWanted {
    bool keepPaths = false;
    std::function<void(const ExportedSongs&)> onSongs;
    ExportedSongSink* eachSong = nullptr;
    std::function<void()> onPageInPlace = nullptr;
    // Without it the run's songs are only counted: their entries are not kept.
    bool keepEntries = true;
};

// How far a run has come, read by other threads while it works.
struct RunProgress {
    std::atomic<qint64> found{0};
    std::atomic<qint64> folders{0};  // folders listed
    // True while another instance's run keeps this one waiting.
    std::atomic<bool> waiting{false};
};

// The steps of a run after the listing has begun: the walk, the page, and
// the moment both new files are whole on the disk and about to take their
// predecessors' places.
enum class RunStep { Listing, WritingPage, Replacing };
using StepObserver = std::function<void(RunStep)>;

// The run: lists every MP3 file under the folder typed as `folderText` into
// the listing file, turning the paths into song entries as they come, then
// writes the song list page. Counts the files and the folders listed into
// `progress` as it goes. Both new files are written and brought to the disk
// before either takes the place of its predecessor, the page first: on
// failure, when out of memory or when stopped before that moment, the previous
// page and listing stay as they were, and the body file is gone. A folder that
// cannot be listed (an empty box, a path that names no folder that can be
// opened, an unmounted mount point) fails the run before any file is touched,
// and so does an empty page's name. `onStep` hears of each step as it begins.
SongListResult runSongList(const SongListFiles& files, const QString& folderText,
                           const QString& ownerName, RunProgress& progress,
                           const std::stop_token& stop, const StepObserver& onStep = {},
                           const SongsWanted& wanted = {});

// The same from a listing already written: reads it, turns its lines into
// song entries and writes the song list page.
SongListResult writeSongList(const SongListFiles& files, const QString& folderText,
                             const QString& ownerName);

}  // namespace melorack
