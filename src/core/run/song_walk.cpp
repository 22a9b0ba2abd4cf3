// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_walk.h"

#include "listing_line.h"
#include "path_batches.h"
#include "path_bytes.h"
#include "song_collector.h"
#include "tag_stage.h"
#include "text_file.h"
#include "walked_songs.h"

#include <QScopeGuard>

#include <atomic>
#include <new>
#include <system_error>
#include <thread>

namespace melorack {

namespace {

// Turns the paths the walk hands over into songs, on a thread of its own.
// Out of memory, it gives up and asks the walk to stop.
void collectSongs(PathBatches& batches, SongCollector& collector, std::atomic<bool>& failed,
                  std::stop_source& walkStop) {
    try {
        QByteArray block;
        while (batches.take(block)) {
            collector.addListingLines(block);
        }
    } catch (const std::bad_alloc&) {
        failed = true;
        batches.abandon();
        walkStop.request_stop();
    }
}

// Collects the songs the walk's readers read, on a thread of its own. Out of
// memory, it gives up and asks the walk to stop.
void collectWalkedSongs(WalkedSongBatches& batches, SongCollector& collector, TagStage& tags,
                        std::atomic<bool>& failed, std::stop_source& walkStop) {
    try {
        WalkedBlock block;
        while (batches.take(block)) {
            tags.addWalked(block, collector);
        }
    } catch (const std::bad_alloc&) {
        failed = true;
        batches.abandon();
        walkStop.request_stop();
    }
}

// More readers for a run with tags on a local folder (one whose readers grow
// once reads wait for the disk): each song costs a stat and a look in the
// cache, and on a first run the tag library's work, beside its folder. A
// served folder keeps its few reads in flight.
ReaderCount tagReaderCount(const QByteArray& folder) {
    ReaderCount readers = defaultReaderCount(folder);
    const auto tagThreads = static_cast<unsigned>(TagReaders::defaultThreads() - 1);
    if (readers.atStart > 0 && readers.fromDisk > 0 && readers.atStart < tagThreads) {
        const unsigned more = tagThreads - readers.atStart;
        readers.atStart = tagThreads;
        readers.fromDisk = readers.fromDisk > more ? readers.fromDisk - more : 0;
    }
    return readers;
}

// A run with tags: each song is read on the walk's reader that read its
// folder, while the folder is open, and reaches the collector named.
std::optional<WalkReport> listTaggedSongs(const RunContext& run, LineWriter& listing,
                                          SongCollector& collector, TagStage& tags) {
    std::stop_source walkStop;
    const std::stop_callback forwardStop(run.stop, [&walkStop] { walkStop.request_stop(); });
    std::atomic<bool> failed{false};
    tags.begin(collector);
    WalkedSongBatches batches;
    std::jthread songs;
    try {
        songs =
            std::jthread([&] { collectWalkedSongs(batches, collector, tags, failed, walkStop); });
    } catch (const std::system_error&) {
    }
    const bool collectHere = !songs.joinable();
    WalkReport walked;
    {
        const auto finished = qScopeGuard([&] { batches.finish(); });
        const ListingPieces pieces{appendListingLine,
                                   [&](const QByteArray& piece, FolderSongs* read) {
                                       if (failed) {
                                           return;
                                       }
                                       try {
                                           listing.writeBytes(piece);
                                           if (collectHere) {
                                               WalkedBlock block;
                                               appendPiece(block, piece, read);
                                               tags.addWalked(block, collector);
                                           } else {
                                               batches.add(piece, read);
                                           }
                                       } catch (const std::bad_alloc&) {
                                           failed = true;
                                           walkStop.request_stop();
                                       }
                                   },
                                   tags.songHook(collector)};
        walked = walkMp3Tree(run.folder.bytes, {}, run.progress.found, walkStop.get_token(),
                             tagReaderCount(run.folder.bytes), run.unmounted, &run.progress.folders,
                             &pieces);
    }
    if (songs.joinable()) {
        songs.join();
    }
    if (failed) {
        return std::nullopt;
    }
    return walked;
}

}  // namespace

std::optional<WalkReport> listSongs(const RunContext& run, LineWriter& listing,
                                    SongCollector& collector, TagStage* tags) {
    if (tags != nullptr) {
        return listTaggedSongs(run, listing, collector, *tags);
    }
    std::stop_source walkStop;
    const std::stop_callback forwardStop(run.stop, [&walkStop] { walkStop.request_stop(); });
    std::atomic<bool> failed{false};
    PathBatches batches;
    std::jthread songs;
    try {
        songs = std::jthread([&] { collectSongs(batches, collector, failed, walkStop); });
    } catch (const std::system_error&) {
    }
    const bool collectHere = !songs.joinable();
    WalkReport walked;
    {
        const auto finished = qScopeGuard([&] { batches.finish(); });
        // Each folder's lines are made by the thread that read it; here they
        // go to the listing and to the songs as they stand.
        const ListingPieces pieces{appendListingLine,
                                   [&](const QByteArray& piece, FolderSongs*) {
                                       if (failed) {
                                           return;
                                       }
                                       try {
                                           listing.writeBytes(piece);
                                           if (collectHere) {
                                               collector.addListingLines(piece);
                                           } else {
                                               batches.addLines(piece);
                                           }
                                       } catch (const std::bad_alloc&) {
                                           failed = true;
                                           walkStop.request_stop();
                                       }
                                   },
                                   {}};
        walked = walkMp3Tree(run.folder.bytes, {}, run.progress.found, walkStop.get_token(),
                             defaultReaderCount(run.folder.bytes), run.unmounted,
                             &run.progress.folders, &pieces);
    }
    if (songs.joinable()) {
        songs.join();
    }
    if (failed) {
        return std::nullopt;
    }
    return walked;
}

UnreadFolders unreadFolders(const WalkReport& report) {
    UnreadFolders unread;
    if (report.firstUnread) {
        unread.count = report.unreadFolders;
        unread.firstPath = decodePathBytes(report.firstUnread->path);
        unread.firstReason = report.firstUnread->reason;
    }
    if (report.firstUnlistedLink) {
        unread.linkCount = report.unlistedLinks;
        unread.firstLinkPath = decodePathBytes(report.firstUnlistedLink->path);
        unread.firstLinkReason = report.firstUnlistedLink->reason;
    }
    if (report.firstSameFolder) {
        unread.sameFolderCount = report.sameFolders;
        unread.firstSameFolderPath = decodePathBytes(report.firstSameFolder->path);
        unread.firstSameFolderEarlier = decodePathBytes(report.firstSameFolder->earlier);
    }
    return unread;
}

}  // namespace melorack
