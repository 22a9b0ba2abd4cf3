// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "unmounted_folders.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace melorack {

// Receives the listing, one whole path per call (without a line break).
using ListingSink = std::function<void(const QByteArray& path)>;

// What a run makes of a folder's songs on the thread that read the folder:
// the walk holds it without knowing what it is, and hands it over with the
// folder's piece.
class FolderSongs {
public:
    FolderSongs() = default;
    virtual ~FolderSongs() = default;
    FolderSongs(const FolderSongs&) = delete;
    FolderSongs& operator=(const FolderSongs&) = delete;
};

// Called on the reader of a folder for each of its MP3 files in listing
// order, while the folder is open: `folderFd` is the folder's descriptor,
// `name` the file's name in it (NUL-ended) and `path` its path as listed.
// `songs` is empty at a folder's first file, and whatever the call left in
// it goes with the folder's piece. A stop ends the calls between two files.
using SongHook = std::function<void(std::unique_ptr<FolderSongs>& songs, int folderFd,
                                    const char* name, QByteArrayView path)>;

// The listing in pieces, a folder's files each: the readers make each
// folder's piece on their own threads, as they read it, and the walk hands the
// pieces over in listing order, so that the thread that keeps the order only
// joins them. `appendPath` adds one path's line to a piece; `sink` receives
// each piece once whole (a folder without files gives none), with what
// `eachSong`, when given, made of its songs, which the sink may take from:
// null when it made nothing or the piece was made again elsewhere (the same
// folder listed at another path than the one its reader knew), and fewer
// songs than lines after a stop.
struct ListingPieces {
    std::function<void(QByteArray& piece, QByteArrayView path)> appendPath;
    std::function<void(const QByteArray& piece, FolderSongs* songs)> sink;
    SongHook eachSong;
};

// A folder (or a link to one) that could not be listed.
struct WalkProblem {
    QByteArray path;  // as listed: beginning with the folder as given
    QString reason;   // the system's reason
};

// A folder skipped as the same folder as one listed before.
struct SameFolder {
    QByteArray path;     // as listed: beginning with the folder as given
    QByteArray earlier;  // where it was listed, or empty where that is not known
};

// What a walk could not list.
struct WalkReport {
    // The top folder could not be listed: nothing was.
    std::optional<WalkProblem> topFolder;
    // An error that stopped the walk before its end: what was listed is not
    // the whole folder.
    std::optional<WalkProblem> fatal;
    // Folders below that could not be read and were skipped, and the first
    // of them in listing order.
    qint64 unreadFolders = 0;
    std::optional<WalkProblem> firstUnread;
    // Links by an MP3 file's name that lead to no file, and the first of them.
    qint64 unlistedLinks = 0;
    std::optional<WalkProblem> firstUnlistedLink;
    // Folders reached by their own names that are the same folder as one
    // listed before (a mount of a folder below itself, or of another folder
    // of the tree), skipped; the first of them and the path it was listed at
    // (empty where the walk could not tell it).
    qint64 sameFolders = 0;
    std::optional<SameFolder> firstSameFolder;

    bool listedWhole() const { return !topFolder && !fatal; }
};

// The threads that read folders ahead besides the walk's own: `atStart` from
// its start, and `fromDisk` more once a read has had to wait for the disk,
// where more reads in flight keep the disk's queue full while reads from
// memory would only contend.
struct ReaderCount {
    // Not explicit: a plain count is that many readers, and no more.
    ReaderCount(unsigned start = 0, unsigned moreFromDisk = 0)
        : atStart(start), fromDisk(moreFromDisk) {}
    unsigned atStart;
    unsigned fromDisk;
};

// Walks `folder` (the folder as typed, local 8-bit encoded; the listing lines
// begin with it) and passes every MP3 file to `sink` in listing order, with
// the `readers` threads reading folders ahead besides the calling one. Counts
// the files into `found` as it goes, and the folders listed into `folders`
// when given, and gives up early when `stop` is requested. Links to folders
// are followed; a folder that a link or a mount point leads back to is not
// listed again, while every folder reached by its own name is listed.
// `unmounted` names the folders that stand for a file system not mounted.
// Given `pieces`, the listing goes to them rather than to `sink`.
WalkReport walkMp3Tree(const QByteArray& folder, const ListingSink& sink,
                       std::atomic<qint64>& found, std::stop_token stop, ReaderCount readers,
                       const UnmountedFolders& unmounted = {},
                       std::atomic<qint64>* folders = nullptr,
                       const ListingPieces* pieces = nullptr);

// The readers that list `folder` fastest on this machine.
ReaderCount defaultReaderCount(const QByteArray& folder);

// Why the folder `folder` cannot be listed, or nothing when it can be opened:
// an unmounted mount point of `unmounted`, or a folder that cannot be opened.
std::optional<QString> unlistableFolderReason(const QByteArray& folder,
                                              const UnmountedFolders& unmounted);

}  // namespace melorack
