// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "new_files.h"

#include "page_writing.h"
#include "side_task.h"
#include "song_collector.h"
#include "text_file.h"

#include <optional>

namespace melorack {

namespace {

// The last step of a run whose new files are whole on the disk: unless the
// run is to stop, the page takes the old one's place, then the listing.
SongListResult replaceFiles(const RunContext& run, LineWriter& page, LineWriter* listing,
                            SongList songs) {
    run.tell(RunStep::Replacing);
    // The last look at the stop request. Once the page's commit begins, a stop no longer comes
    // between the page and the listing.
    if (run.stop.stop_requested()) {
        return stoppedRun();
    }
    const SongListFiles& files = run.files;
    if (!page.commit()) {
        return failedRun("write the song list", files.listFile, page.errorString());
    }
    if (run.wanted.onPageInPlace) {
        run.wanted.onPageInPlace();
    }
    // The page is already in place by now, so this is no plain failure: the result keeps the songs
    // and sets pageIsNew beside the error.
    if (listing != nullptr && !listing->commit()) {
        SongListResult partly;
        partly.songs = std::move(songs);
        partly.error = QStringLiteral(
                           "The song list %1 is new, but the listing file could not take the "
                           "place of the old one, which stays as it was:\n%2\n\n%3")
                           .arg(files.listFile, files.listingPath, listing->errorString());
        partly.pageIsNew = true;
        return partly;
    }
    SongListResult done;
    done.songs = std::move(songs);
    return done;
}

}  // namespace

SongListResult writeAndReplace(const RunContext& run, LineWriter& body, SongCollector& collector,
                               LineWriter* listing) {
    const SongListFiles& files = run.files;
    // Must come before writePage, which reads the body back from files.bodyPath.
    if (!body.commit()) {
        return failedRun("write the temporary file", files.bodyPath, body.errorString());
    }
    std::optional<SideTask> syncing;
    if (listing != nullptr) {
        // Syncs the listing while the page is being written. Leave listing alone from here until
        // wait() has returned.
        syncing.emplace([listing] { return listing->syncWritten(); });
    }
    LineWriter page(files.listFile, LineWriter::Mode::Replace);
    // Braces are evaluated from left to right, so the songs are taken before the tags.
    ExportedSongs exported{collector.takeSongs(), collector.takeExportedTags()};
    if (run.wanted.onSongs) {
        // The songs are told before the page is written; the run can still stop or fail after
        // this.
        run.wanted.onSongs(exported);
    }
    std::optional<SongListResult> pageFailed = writePage(run, page, exported.songs.size());
    // Waited for before pageFailed is looked at, so that the task is done with listing on every
    // way out. With no listing there is nothing to wait for, and it counts as synced.
    const bool listingSynced = !syncing || syncing->wait();
    if (pageFailed) {
        return *pageFailed;
    }
    if (!listingSynced) {
        return failedRun("write the listing file", files.listingPath, listing->errorString());
    }
    // The songs are moved away here, so their count had to be read before. The tags are added
    // afterwards, whatever the outcome of the replacing.
    SongListResult done = replaceFiles(run, page, listing, std::move(exported.songs));
    done.exportedTags = std::move(exported.tags);
    return done;
}

}  // namespace melorack
