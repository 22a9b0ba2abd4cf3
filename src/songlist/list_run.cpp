/*
 * Makes the song list page in two ways: runSongList walks the folder and writes a fresh listing on
 * the way, while writeSongList reads a listing already on disk. Both feed paths to a
 * SongCollector, which puts the song lines in a temporary body file, because the page's summary
 * needs the song count before the first song line. writePageFrom then copies that body between the
 * page's head and tail. A stop request ends a folder run early with a stopped result, and the
 * previous page gives way only at the final commit.
 */
#include "songlist/list_run.h"

#include "platform/file_nodes.h"
#include "platform/mp3_tree_walk.h"
#include "platform/path_bytes.h"
#include "platform/profile_folder.h"
#include "platform/text_file.h"
#include "songlist/path_batches.h"
#include "songlist/song_collector.h"
#include "songlist/song_report.h"

#include <QFile>
#include <QScopeGuard>

#include <optional>
#include <thread>

namespace melorack {

namespace {

constexpr qint64 copyBlockSize = 1 << 20;

// The three texts go in with one arg() call, so a "%1" inside a path or a reason stays as it is;
// chained calls would replace it.
SongListResult failure(const QString& what, const QString& path, const QString& reason) {
    return {{}, QStringLiteral("Could not %1\n%2\n\n%3").arg(what, path, reason), false};
}

// The error stays empty here, so callers must look at the stopped flag and not take an empty error
// for a finished page.
SongListResult stopped() {
    return {{}, {}, true};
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

// Writes the page's head, summary, the body file's lines as they stand and
// the tail; empty, or why the page could not be written. The caller commits
// the page.
std::optional<SongListResult> fillPage(LineWriter& page, const SongListFiles& files,
                                       const QString& ownerName, qsizetype songCount,
                                       const std::stop_token& stop) {
    if (!page.open()) {
        return failure("write the song list", files.listFile, page.errorString());
    }
    writeLines(page, songReportHead(ownerName));
    writeLines(page, songReportSummary(ownerName, songCount));
    QFile body(files.bodyPath);
    if (!body.open(QIODevice::ReadOnly)) {
        return failure("read the temporary file", files.bodyPath, body.errorString());
    }
    while (!body.atEnd()) {
        if (stop.stop_requested()) {
            return stopped();
        }
        const QByteArray block = body.read(copyBlockSize);
        // A failed read gives an empty block too; without this check the loop could go round
        // without moving on.
        if (block.isEmpty() && body.error() != QFileDevice::NoError) {
            return failure("read the temporary file", files.bodyPath, body.errorString());
        }
        page.writeBytes(block);
    }
    page.writeLine(songReportTail());
    // Catches a stop requested during the last block, or with an empty body, where the loop never
    // ran.
    if (stop.stop_requested()) {
        return stopped();
    }
    return std::nullopt;
}

// Closes the body file and writes the page from it. The page takes the place
// of the previous one only when `beforeCommit`, which may wait for the
// listing, tells of no failure.
template <typename BeforeCommit>
SongListResult writePageFrom(LineWriter& body, SongCollector& collector, const SongListFiles& files,
                             const QString& ownerName, const std::stop_token& stop,
                             BeforeCommit beforeCommit) {
    // fillPage opens the body file by its path, so the collector's lines have to be committed
    // before it reads them.
    if (!body.commit()) {
        return failure("write the temporary file", files.bodyPath, body.errorString());
    }
    LineWriter page(files.listFile, LineWriter::Mode::Replace);
    SongList songs = collector.takeSongs();
    if (std::optional<SongListResult> failed =
            fillPage(page, files, ownerName, songs.size(), stop)) {
        return *failed;
    }
    page.syncWritten();  // a failure here fails the commit below
    if (std::optional<SongListResult> failed = beforeCommit()) {
        return *failed;
    }
    if (!page.commit()) {
        return failure("write the song list", files.listFile, page.errorString());
    }
    return {std::move(songs), {}, false};
}

// Turns the paths the walk hands over into songs, on a thread of its own.
void collectSongs(PathBatches& batches, SongCollector& collector) {
    // A block holds whole paths, each ended by a NUL, which no path can contain, unlike a line
    // break. For "a.mp3\0b.mp3\0" the first path is bytes 0 to 4, the next starts at 6, and start
    // reaches 12, the size, which ends the loop. A last path without its NUL would make end -1 and
    // break the slice.
    QByteArray block;
    while (batches.take(block)) {
        const QByteArrayView paths(block);
        for (qsizetype start = 0; start < paths.size();) {
            const qsizetype end = paths.indexOf('\0', start);
            collector.addPath(paths.sliced(start, end - start));
            start = end + 1;
        }
    }
}

// Walks the folder into the listing and the collector at once.
void listSongs(const QString& folderText, LineWriter& listing, SongCollector& collector,
               std::atomic<qint64>& found, const std::stop_token& stop) {
    // Declared before the thread that uses it, so the thread is joined before the batches are
    // destroyed.
    PathBatches batches;
    std::jthread songs([&] { collectSongs(batches, collector); });
    walkMp3Tree(
        encodePathBytes(workingFolder(folderText)),
        [&](const QByteArray& path) {
            listing.writeRawLine(path);
            batches.add(path);
        },
        found, stop);
    // Tells the collecting thread that no more paths follow, after a stopped walk as well. The
    // jthread then joins on leaving, so the collector has seen every batch when this function
    // returns and the caller may use it without a lock.
    batches.finish();
}

SongListResult listAndWrite(const SongListFiles& files, const QString& folderText,
                            const QString& ownerName, std::atomic<qint64>& found,
                            const std::stop_token& stop, const StepObserver& onStep,
                            LineWriter& body) {
    LineWriter listing(files.listingPath, LineWriter::Mode::Replace);
    if (!listing.open()) {
        return failure("write the listing file", files.listingPath, listing.errorString());
    }
    SongCollector collector(folderText, body);
    tell(onStep, RunStep::Listing);
    listSongs(folderText, listing, collector, found, stop);
    if (stop.stop_requested()) {
        return stopped();
    }
    // The listing goes to the disk while the page is written; the page takes
    // the place of the previous one only once the listing is whole.
    QString listingError;
    // The thread writes listingError, which may be read only after the join in the callback below.
    // When the page fails or is stopped before that callback runs, the jthread's destructor joins
    // instead, so the listing's commit has still ended before this function returns.
    std::jthread committing([&] {
        if (!listing.commit()) {
            listingError = listing.errorString();
        }
    });
    tell(onStep, RunStep::WritingPage);
    return writePageFrom(
        body, collector, files, ownerName, stop, [&]() -> std::optional<SongListResult> {
            committing.join();
            if (!listingError.isEmpty()) {
                return failure("write the listing file", files.listingPath, listingError);
            }
            return std::nullopt;
        });
}

SongListResult readAndWrite(const SongListFiles& files, const QString& folderText,
                            const QString& ownerName, LineWriter& body) {
    LineReader listing(files.listingPath);
    if (!listing.open()) {
        return failure("read the listing file", files.listingPath, listing.errorString());
    }
    SongCollector collector(folderText, body);
    while (!listing.atEnd()) {
        collector.addLine(listing.readRawLine());
    }
    if (listing.failed()) {
        return failure("read the listing file", files.listingPath, listing.errorString());
    }
    // A default stop token never reports a stop, and the listing was only read, so nothing has to
    // be awaited before the page's commit.
    return writePageFrom(body, collector, files, ownerName, std::stop_token(),
                         [] { return std::optional<SongListResult>(); });
}

// Runs `write` with the body file open; the body file is gone afterwards.
template <typename Write>
SongListResult withBodyFile(const SongListFiles& files, Write write) {
    LineWriter body(files.bodyPath, LineWriter::Mode::CreateNew);
    if (!body.open()) {
        return failure("write the temporary file", files.bodyPath, body.errorString());
    }
    // Set only once the file is open: if opening fails, a file already at that path is left alone.
    // From here on every way out removes the body file, whether the run succeeds, fails or is
    // stopped.
    const auto removeBody = qScopeGuard([&] { removeRegularFile(files.bodyPath); });
    return write(body);
}

}  // namespace

// Takes off one separator at most: where it is "/", "/music//" becomes "/music/".
QString workingFolder(const QString& folderText) {
    return folderText.endsWith(pathSeparator) ? folderText.chopped(1) : folderText;
}

SongListResult runSongList(const SongListFiles& files, const QString& folderText,
                           const QString& ownerName, std::atomic<qint64>& found,
                           std::stop_token stop, const StepObserver& onStep) {
    return withBodyFile(files, [&](LineWriter& body) {
        return listAndWrite(files, folderText, ownerName, found, stop, onStep, body);
    });
}

SongListResult writeSongList(const SongListFiles& files, const QString& folderText,
                             const QString& ownerName) {
    return withBodyFile(
        files, [&](LineWriter& body) { return readAndWrite(files, folderText, ownerName, body); });
}

}  // namespace melorack
