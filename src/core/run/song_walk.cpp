// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_walk.h"

#include "listing_line.h"
#include "path_batches.h"
#include "path_bytes.h"
#include "song_collector.h"
#include "tag_stage.h"
#include "text_file.h"

#include <QScopeGuard>

#include <atomic>
#include <new>
#include <system_error>
#include <thread>

namespace melorack {

namespace {

// The songs of lines of the listing, named by their tags at once.
void addTaggedPaths(QByteArrayView lines, TagStage& tags, SongCollector& collector) {
    forEachListingPath(lines, [&](QByteArrayView path) { tags.addOne(path, collector); });
}

// Turns the paths the walk hands over into songs, on a thread of its own.
// Out of memory, it gives up and asks the walk to stop.
void collectSongs(PathBatches& batches, SongCollector& collector, TagStage* tags,
                  std::atomic<bool>& failed, std::stop_source& walkStop) {
    try {
        if (tags != nullptr) {
            tags->begin();
        }
        QByteArray block;
        while (batches.take(block)) {
            if (tags != nullptr) {
                tags->addBlock(nulEndedPathsOfListingLines(block), collector);
                continue;
            }
            collector.addListingLines(block);
        }
        if (tags != nullptr) {
            tags->end(collector);
        }
    } catch (const std::bad_alloc&) {
        failed = true;
        batches.abandon();
        walkStop.request_stop();
    }
}

}  // namespace

std::optional<WalkReport> listSongs(const RunContext& run, LineWriter& listing,
                                    SongCollector& collector, TagStage* tags) {
    std::stop_source walkStop;
    const std::stop_callback forwardStop(run.stop, [&walkStop] { walkStop.request_stop(); });
    std::atomic<bool> failed{false};
    PathBatches batches;
    std::jthread songs;
    try {
        songs = std::jthread([&] { collectSongs(batches, collector, tags, failed, walkStop); });
    } catch (const std::system_error&) {
    }
    const bool collectHere = !songs.joinable();
    if (collectHere && tags != nullptr) {
        tags->begin();
    }
    WalkReport walked;
    {
        const auto finished = qScopeGuard([&] { batches.finish(); });
        // Each folder's lines are made by the thread that read it; here they
        // go to the listing and to the songs as they stand.
        const ListingPieces pieces{appendListingLine, [&](const QByteArray& piece) {
                                       if (failed) {
                                           return;
                                       }
                                       try {
                                           listing.writeBytes(piece);
                                           if (collectHere && tags != nullptr) {
                                               addTaggedPaths(piece, *tags, collector);
                                           } else if (collectHere) {
                                               collector.addListingLines(piece);
                                           } else {
                                               batches.addLines(piece);
                                           }
                                       } catch (const std::bad_alloc&) {
                                           failed = true;
                                           walkStop.request_stop();
                                       }
                                   }};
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
