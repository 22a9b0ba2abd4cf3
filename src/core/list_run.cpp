// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_run.h"

#include "file_nodes.h"
#include "listing_line.h"
#include "mp3_tree_walk.h"
#include "path_batches.h"
#include "path_bytes.h"
#include "profile_folder.h"
#include "song_collector.h"
#include "song_report.h"
#include "tag_stage.h"
#include "text_file.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace melorack {

namespace {

constexpr qint64 copyBlockSize = 1 << 20;

SongListResult outOfMemory(const QString& folderText) {
    return failedRun("make the song list of", workingFolder(folderText), qt_error_string(ENOMEM));
}

SongListResult stopped() {
    return stoppedRun();
}

SongListResult unlistedFolder(const WalkProblem& problem) {
    return failedRun("list the folder", decodePathBytes(problem.path), problem.reason);
}

SongListResult emptyBox(const char* what) {
    SongListResult refused;
    refused.error = QStringLiteral("Could not %1\n\nThe box is empty.").arg(QLatin1String(what));
    return refused;
}

// Why the folder typed as `folderText` cannot be listed, or the page named
// `listFile` not written, before anything is written: an empty box names no
// folder (and would list the whole system), nor any page.
std::optional<SongListResult> refusal(const QString& folderText, const QString& listFile,
                                      const UnmountedFolders& unmounted) {
    if (folderText.isEmpty()) {
        return emptyBox("list the folder in Create List From");
    }
    if (listFile.isEmpty()) {
        return emptyBox("write the song list in Save List To");
    }
    const QByteArray folder = encodePathBytes(workingFolder(folderText));
    if (const std::optional<QString> reason = unlistableFolderReason(folder, unmounted)) {
        return unlistedFolder({folder.isEmpty() ? QByteArray("/") : folder, *reason});
    }
    return std::nullopt;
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

void writeLines(LineWriter& writer, const QStringList& lines) {
    for (const QString& line : lines) {
        writer.writeLine(line);
    }
}

void tell(const StepObserver& onStep, RunStep step) {
    if (onStep) {
        onStep(step);
    }
}

// Runs `work` on a thread of its own, or on the calling thread when no thread
// can be started (a low limit on memory or processes); wait() gives its
// outcome.
class SideTask {
public:
    template <typename Work>
    explicit SideTask(Work work) {
        try {
            thread_ = std::jthread([this, work] { done_ = work(); });
        } catch (const std::system_error&) {
            done_ = work();
        }
    }
    bool wait() {
        if (thread_.joinable()) {
            thread_.join();
        }
        return done_;
    }

private:
    bool done_ = false;
    std::jthread thread_;
};

// Copies the body file's lines into the page, as they stand.
std::optional<SongListResult> copyBody(LineWriter& page, const QString& bodyPath,
                                       const std::stop_token& stop) {
    const OpenedFile opened = openRegularFileForReading(bodyPath);
    QFile body;
    if (opened.fd < 0 || !body.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return failedRun("read the temporary file", bodyPath,
                         opened.fd < 0 ? opened.error : body.errorString());
    }
    while (!body.atEnd()) {
        if (stop.stop_requested()) {
            return stopped();
        }
        const QByteArray block = body.read(copyBlockSize);
        if (block.isEmpty() && body.error() != QFileDevice::NoError) {
            return failedRun("read the temporary file", bodyPath, body.errorString());
        }
        page.writeBytes(block);
    }
    return std::nullopt;
}

// Writes the whole new page beside the old one and brings it to the disk:
// empty, or why it could not be written. The caller puts it in place.
std::optional<SongListResult> writePage(LineWriter& page, const SongListFiles& files,
                                        const QString& ownerName, qsizetype songCount,
                                        const std::stop_token& stop) {
    if (!page.open()) {
        return failedRun("write the song list", files.listFile, page.errorString());
    }
    writeLines(page, songReportHead(ownerName));
    writeLines(page, songReportSummary(ownerName, songCount));
    if (std::optional<SongListResult> failed = copyBody(page, files.bodyPath, stop)) {
        return failed;
    }
    page.writeLine(songReportTail());
    if (stop.stop_requested()) {
        return stopped();
    }
    if (!page.syncWritten()) {
        return failedRun("write the song list", files.listFile, page.errorString());
    }
    return std::nullopt;
}

// The last step of a run whose new files are whole on the disk: unless the
// run is to stop, the page takes the old one's place, then the listing.
SongListResult replaceFiles(LineWriter& page, LineWriter* listing, SongList songs,
                            const SongListFiles& files, const std::stop_token& stop,
                            const StepObserver& onStep, const SongsWanted& wanted) {
    tell(onStep, RunStep::Replacing);
    if (stop.stop_requested()) {
        return stopped();
    }
    if (!page.commit()) {
        return failedRun("write the song list", files.listFile, page.errorString());
    }
    if (wanted.onPageInPlace) {
        wanted.onPageInPlace();
    }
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

// Closes the body file and writes the page from it; `listing`, when there
// is one, is brought to the disk meanwhile on a thread of its own. Both new
// files replace the old ones only once both are whole.
SongListResult writeAndReplace(LineWriter& body, SongCollector& collector, LineWriter* listing,
                               const SongListFiles& files, const QString& ownerName,
                               const std::stop_token& stop, const StepObserver& onStep,
                               const SongsWanted& wanted = {}) {
    if (!body.commit()) {
        return failedRun("write the temporary file", files.bodyPath, body.errorString());
    }
    std::optional<SideTask> syncing;
    if (listing != nullptr) {
        syncing.emplace([listing] { return listing->syncWritten(); });
    }
    LineWriter page(files.listFile, LineWriter::Mode::Replace);
    ExportedSongs exported{collector.takeSongs(), collector.takeExportedTags()};
    if (wanted.onSongs) {
        wanted.onSongs(exported);
    }
    std::optional<SongListResult> pageFailed =
        writePage(page, files, ownerName, exported.songs.size(), stop);
    const bool listingSynced = !syncing || syncing->wait();
    if (pageFailed) {
        return *pageFailed;
    }
    if (!listingSynced) {
        return failedRun("write the listing file", files.listingPath, listing->errorString());
    }
    SongListResult done =
        replaceFiles(page, listing, std::move(exported.songs), files, stop, onStep, wanted);
    done.exportedTags = std::move(exported.tags);
    return done;
}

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

// Walks the folder into the listing and the collector at once. The songs are
// made on a thread of their own, or by the walk itself where no thread can be
// started. Empty when memory ran out on the way.
std::optional<WalkReport> listSongs(const QString& folderText, const UnmountedFolders& unmounted,
                                    LineWriter& listing, SongCollector& collector, TagStage* tags,
                                    std::atomic<qint64>& found, std::atomic<qint64>* folders,
                                    const std::stop_token& stop) {
    std::stop_source walkStop;
    const std::stop_callback forwardStop(stop, [&walkStop] { walkStop.request_stop(); });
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
        const QByteArray folder = encodePathBytes(workingFolder(folderText));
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
        walked = walkMp3Tree(folder, {}, found, walkStop.get_token(), defaultReaderCount(folder),
                             unmounted, folders, &pieces);
    }
    if (songs.joinable()) {
        songs.join();
    }
    if (failed) {
        return std::nullopt;
    }
    return walked;
}

SongListResult listAndWrite(const SongListFiles& files, const QString& folderText,
                            const QString& ownerName, const UnmountedFolders& unmounted,
                            std::atomic<qint64>& found, std::atomic<qint64>* folders,
                            const std::stop_token& stop, const StepObserver& onStep,
                            LineWriter& body, const SongsWanted& wanted) {
    LineWriter listing(files.listingPath, LineWriter::Mode::Replace);
    if (!listing.open()) {
        return failedRun("write the listing file", files.listingPath, listing.errorString());
    }
    SongCollector collector(folderText, body, wanted.keepPaths, wanted.eachSong);
    std::optional<TagStage> tags;
    if (!files.tagCache.isEmpty()) {
        tags.emplace(files.tagCache, stop);
        if (wanted.keepPaths) {
            collector.keepExportedTags();
        }
    }
    tell(onStep, RunStep::Listing);
    const std::optional<WalkReport> walked = listSongs(
        folderText, unmounted, listing, collector, tags ? &*tags : nullptr, found, folders, stop);
    if (!walked) {
        return outOfMemory(folderText);
    }
    if (stop.stop_requested()) {
        return stopped();
    }
    if (!walked->listedWhole()) {
        return unlistedFolder(walked->topFolder ? *walked->topFolder : *walked->fatal);
    }
    tell(onStep, RunStep::WritingPage);
    std::optional<SideTask> caching;
    SongList artists;
    if (tags) {
        artists = collector.takeArtists();
        caching.emplace([&tags, &folderText] {
            tags->saveCache(encodePathBytes(workingFolder(folderText)));
            return true;
        });
    }
    SongListResult written =
        writeAndReplace(body, collector, &listing, files, ownerName, stop, onStep, wanted);
    if (caching) {
        caching->wait();
        written.byTags = true;
        written.artists = std::move(artists);
        written.unreadTags = tags->unread();
    }
    written.unread = unreadFolders(*walked);
    return written;
}

SongListResult readAndWrite(const SongListFiles& files, const QString& folderText,
                            const QString& ownerName, LineWriter& body) {
    LineReader listing(files.listingPath);
    if (!listing.open()) {
        return failedRun("read the listing file", files.listingPath, listing.errorString());
    }
    SongCollector collector(folderText, body);
    while (!listing.atEnd()) {
        const QByteArray line = listing.readRawLine();
        if (line.startsWith('"')) {
            collector.addPath(pathOfListingLine(line));
        } else {
            collector.addLine(line);
        }
    }
    if (listing.failed()) {
        return failedRun("read the listing file", files.listingPath, listing.errorString());
    }
    return writeAndReplace(body, collector, nullptr, files, ownerName, std::stop_token(), {});
}

// Runs `write` with the body file open; the body file is gone afterwards.
// Memory that cannot be had, or a walk that cannot start, fails the run with
// every file as a failed run leaves it.
template <typename Write>
SongListResult withBodyFile(const SongListFiles& files, const QString& folderText, Write write) {
    try {
        LineWriter body(files.bodyPath, LineWriter::Mode::CreateNew);
        if (!body.open()) {
            return failedRun("write the temporary file", files.bodyPath, body.errorString());
        }
        const auto removeBody = qScopeGuard([&] { removeRegularFile(files.bodyPath); });
        return write(body);
    } catch (const std::bad_alloc&) {
        return outOfMemory(folderText);
    } catch (const std::system_error& error) {
        return failedRun("make the song list of", workingFolder(folderText),
                         qt_error_string(error.code().value()));
    }
}

}  // namespace

SongListResult failedRun(QAnyStringView what, const QString& path, const QString& reason) {
    SongListResult failed;
    failed.error = QStringLiteral("Could not %1\n%2\n\n%3").arg(what.toString(), path, reason);
    return failed;
}

SongListResult stoppedRun() {
    SongListResult stoppedEarly;
    stoppedEarly.stopped = true;
    return stoppedEarly;
}

QString workingFolder(const QString& folderText) {
    return folderText.endsWith(pathSeparator) ? folderText.chopped(1) : folderText;
}

SongListResult runSongList(const SongListFiles& files, const QString& folderText,
                           const QString& ownerName, std::atomic<qint64>& found,
                           const std::stop_token& stop, const StepObserver& onStep,
                           std::atomic<qint64>* folders, const SongsWanted& wanted) {
    const UnmountedFolders unmounted(encodePathBytes(files.fstabPath));
    if (std::optional<SongListResult> refused = refusal(folderText, files.listFile, unmounted)) {
        return *refused;
    }
    return withBodyFile(files, folderText, [&](LineWriter& body) {
        return listAndWrite(files, folderText, ownerName, unmounted, found, folders, stop, onStep,
                            body, wanted);
    });
}

SongListResult writeSongList(const SongListFiles& files, const QString& folderText,
                             const QString& ownerName) {
    return withBodyFile(files, folderText, [&](LineWriter& body) {
        return readAndWrite(files, folderText, ownerName, body);
    });
}

}  // namespace melorack
