// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_run.h"

#include "file_nodes.h"
#include "listing_line.h"
#include "new_files.h"
#include "path_bytes.h"
#include "profile_folder.h"
#include "run_context.h"
#include "run_refusal.h"
#include "side_task.h"
#include "song_collector.h"
#include "song_walk.h"
#include "tag_stage.h"
#include "text_file.h"

#include <QScopeGuard>

#include <new>
#include <optional>
#include <system_error>

namespace melorack {

namespace {

// Walks the folder into the listing and the songs, then writes the page and
// puts both new files in place; a run with tags keeps its cache meanwhile.
SongListResult listAndWrite(const RunContext& run, LineWriter& body) {
    const SongListFiles& files = run.files;
    LineWriter listing(files.listingPath, LineWriter::Mode::Replace);
    if (!listing.open()) {
        return failedRun("write the listing file", files.listingPath, listing.errorString());
    }
    SongCollector collector(run.folder, body, run.wanted.keepPaths, run.wanted.eachSong);
    if (!run.wanted.keepEntries) {
        collector.countSongsOnly();
    }
    // Stays empty in a run by file names alone; listSongs() then gets a null pointer and the
    // fields for tags in the result keep their defaults.
    std::optional<TagStage> tags;
    if (!files.tagCache.isEmpty()) {
        tags.emplace(files.tagCache, run.stop);
        if (run.wanted.keepPaths) {
            collector.keepExportedTags();
        }
    }
    run.tell(RunStep::Listing);
    const std::optional<WalkReport> walked =
        listSongs(run, listing, collector, tags ? &*tags : nullptr);
    if (!walked) {
        return outOfMemory(run);
    }
    // The stop is looked at before the walk's report, so that a walk cut short by it is told as
    // stopped and not as a folder that could not be listed.
    if (run.stop.stop_requested()) {
        return stoppedRun();
    }
    // A walk not listed whole must carry topFolder or fatal: the second is dereferenced unchecked
    // when the first is not set.
    if (!walked->listedWhole()) {
        return unlistedFolder(walked->topFolder ? *walked->topFolder : *walked->fatal);
    }
    run.tell(RunStep::WritingPage);
    // Declared after `tags`, which the task uses by reference, so that it is destroyed before
    // them.
    std::optional<SideTask> caching;
    SongList artists;
    if (tags) {
        artists = collector.takeArtists();
        caching.emplace([&tags, &run] {
            tags->saveCache(run.folder.bytes);
            return true;
        });
    }
    SongListResult written = writeAndReplace(run, body, collector, &listing);
    if (caching) {
        // The wait comes before unread() is asked, since the task works on the same `tags` until
        // then. The fields below are filled even when writing the page failed, so `error` must
        // still be checked.
        caching->wait();
        written.byTags = true;
        written.artists = std::move(artists);
        written.unreadTags = tags->unread();
    }
    written.unread = unreadFolders(*walked);
    return written;
}

SongListResult readAndWrite(const RunContext& run, LineWriter& body) {
    const SongListFiles& files = run.files;
    LineReader listing(files.listingPath);
    if (!listing.open()) {
        return failedRun("read the listing file", files.listingPath, listing.errorString());
    }
    SongCollector collector(run.folder, body);
    while (!listing.atEnd()) {
        const QByteArray line = listing.readRawLine();
        // A line that begins with a quote goes through pathOfListingLine() to get its path back;
        // other lines are handed over with their bytes as read.
        if (line.startsWith('"')) {
            collector.addPath(pathOfListingLine(line));
        } else {
            collector.addLine(line);
        }
    }
    // Asked after the loop and before the page is written, so that a read error midway does not
    // put a page with songs missing in the old one's place.
    if (listing.failed()) {
        return failedRun("read the listing file", files.listingPath, listing.errorString());
    }
    // No listing is passed on, since this run has only read it and has no new one to put in place.
    return writeAndReplace(run, body, collector, nullptr);
}

// Runs `write` with the body file open; the body file is gone afterwards.
// Memory that cannot be had, or a walk that cannot start, fails the run with
// every file as a failed run leaves it.
template <typename Write>
SongListResult withBodyFile(const RunContext& run, Write write) {
    const SongListFiles& files = run.files;
    try {
        LineWriter body(files.bodyPath, LineWriter::Mode::CreateNew);
        if (!body.open()) {
            return failedRun("write the temporary file", files.bodyPath, body.errorString());
        }
        // Set up only once open() has succeeded, so a failed open removes nothing at that path. It
        // also runs when `write` throws, so the body file is removed before the handlers below
        // build their message.
        const auto removeBody = qScopeGuard([&] { removeRegularFile(files.bodyPath); });
        return write(run, body);
    } catch (const std::bad_alloc&) {
        return outOfMemory(run);
    } catch (const std::system_error& error) {
        return failedRun("make the song list of", workingFolder(run.folder.text),
                         qt_error_string(error.code().value()));
    }
}

}  // namespace

// The three-argument arg() fills all places in one pass, so a "%1" inside a path stays as it is.
// "take the run lock" gives "Could not take the run lock", the path below it and, after an empty
// line, the reason. The text is never empty, which is how callers know a failure.
SongListResult failedRun(QAnyStringView what, const QString& path, const QString& reason) {
    SongListResult failed;
    failed.error = QStringLiteral("Could not %1\n%2\n\n%3").arg(what.toString(), path, reason);
    return failed;
}

// `error` stays empty, so `stopped` alone tells this result from a completed run's.
SongListResult stoppedRun() {
    SongListResult stoppedEarly;
    stoppedEarly.stopped = true;
    return stoppedEarly;
}

// Takes off one separator at most: with "/" as the separator, "/music/" gives "/music" and
// "/music//" gives "/music/".
QString workingFolder(const QString& folderText) {
    return folderText.endsWith(pathSeparator) ? folderText.chopped(1) : folderText;
}

SongListResult runSongList(const SongListFiles& files, const QString& folderText,
                           const QString& ownerName, RunProgress& progress,
                           const std::stop_token& stop, const StepObserver& onStep,
                           const SongsWanted& wanted) {
    // Built outside the try block of withBodyFile(): memory that runs out here or in refusal()
    // leaves this function as an exception, which ListRunJob::run() turns into a failed result.
    const RunContext run{files,     ListedFolder(folderText),
                         ownerName, progress,
                         stop,      onStep,
                         wanted,    UnmountedFolders(encodePathBytes(files.fstabPath))};
    // Must come before withBodyFile(), which creates the body file, so that a refused run has not
    // made one.
    if (std::optional<SongListResult> refused = refusal(run)) {
        return *refused;
    }
    return withBodyFile(run, listAndWrite);
}

SongListResult writeSongList(const SongListFiles& files, const QString& folderText,
                             const QString& ownerName) {
    RunProgress progress;
    // The default stop token can never ask for a stop, and the default SongsWanted keeps the song
    // entries. refusal() is not asked on this way.
    const RunContext run{files,    ListedFolder(folderText), ownerName,
                         progress, std::stop_token(),        {},
                         {},       UnmountedFolders()};
    return withBodyFile(run, readAndWrite);
}

}  // namespace melorack
