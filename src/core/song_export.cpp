// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_export.h"

#include "path_bytes.h"
#include "playlist_text.h"
#include "song_export_lines.h"
#include "text_file.h"
#include "whole_write.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <future>
#include <new>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace melorack {

namespace {

// Turns a run's songs into the text of a playlist or table and sends it to a file or an open
// descriptor. produce() is the shared core: it makes the head, has songLines() build blocks of
// lines on several threads, and hands them in song order to a sink. For ExportFile the sink is a
// LineWriter, and the calls must come in the order open(), writeBytes(), sync(), commit(), with
// written_ recording that the sync went through. writeExportTo() gives the same bytes to a
// descriptor, with no replacement step.
constexpr qsizetype blockSize = 1 << 20;
constexpr qsizetype songsABlock = 8192;  // about a megabyte of lines
// Bounds both the threads and the finished text held at a time: one wave is 4 * 8192 = 32768
// songs.
constexpr qsizetype blocksAtOnce = 4;

using Sink = std::function<bool(QByteArrayView)>;

QString failure(ExportKind kind, const QString& path, const QString& reason) {
    return QStringLiteral("Could not write the %1\n%2\n\n%3").arg(exportNoun(kind), path, reason);
}

// The lines of the songs from `first` up to `end`.
QByteArray songLines(ExportKind kind, const ExportedSongs& exported, qsizetype first, qsizetype end,
                     const QByteArray& playlistFolder, const QByteArray& currentFolder) {
    const SongList& songs = exported.songs;
    // Tags count when there is exactly one set for each song. produce() chooses the header by the
    // same test, so a change here must be made there too, or header and rows would disagree.
    const bool withTags = exported.tags && exported.tags->size() == songs.size();
    // Each block has a maker of its own, because appendSong() changes the folder it remembers and
    // the blocks run side by side.
    SongExportLines maker(kind, playlistFolder, currentFolder);
    QByteArray lines;
    lines.reserve(blockSize + 4096);
    QByteArray name;
    for (qsizetype i = first; i < end; ++i) {
        name.resize(0);
        songs.appendNameTo(name, i);
        maker.appendSong(lines, songs.utf8At(i), songs.folder(songs.folderIndexAt(i)), name,
                         withTags ? &(*exported.tags)[i] : nullptr);
    }
    return lines;
}

// Gives the file's bytes to `sink` a block at a time: false when the sink
// failed or the stop was asked. The blocks are made a few at once on
// threads of their own, where the threads can be had, and given in order.
bool produce(ExportKind kind, const ExportedSongs& exported, const QByteArray& playlistFolder,
             const QByteArray& currentFolder, const Sink& sink, const std::stop_token& stop) {
    QByteArray head;
    SongExportLines(kind, playlistFolder, currentFolder)
        .appendHead(head, exported.tags && exported.tags->size() == exported.songs.size());
    if (!sink(head)) {
        return false;
    }
    const qsizetype count = exported.songs.size();
    // With 20000 songs there is one wave of three blocks, 0 to 8192, 8192 to 16384 and 16384 to
    // 20000; the next wave would begin at 32768, so the loop ends.
    for (qsizetype wave = 0; wave < count; wave += songsABlock * blocksAtOnce) {
        std::vector<std::future<QByteArray>> blocks;
        for (qsizetype first = wave; first < std::min(count, wave + songsABlock * blocksAtOnce);
             first += songsABlock) {
            const qsizetype end = std::min(count, first + songsABlock);
            // The bounds are copied because the loop moves on while the thread works. The rest is
            // held by reference: the futures of std::async wait for their threads when destroyed,
            // so even an early return below leaves no thread reading them.
            auto lines = [&, first, end] {
                return songLines(kind, exported, first, end, playlistFolder, currentFolder);
            };
            try {
                blocks.push_back(std::async(std::launch::async, lines));
            } catch (const std::system_error&) {
                // A deferred block runs inside get() below, on the calling thread, so the order of
                // the output stays the same.
                blocks.push_back(std::async(std::launch::deferred, lines));  // made here
            }
        }
        for (std::future<QByteArray>& block : blocks) {
            // get() also rethrows what the block's thread threw, which is how a std::bad_alloc
            // there reaches the handler in ExportFile::write().
            if (stop.stop_requested() || !sink(block.get())) {
                return false;
            }
        }
    }
    return !stop.stop_requested();
}

QString withoutPaths(const ExportedSongs& exported) {
    // An empty list passes, and the export then consists of the head alone.
    return !exported.songs.isEmpty() && !exported.songs.hasPaths()
               ? QStringLiteral("The run kept no paths of its songs.")
               : QString();
}

}  // namespace

QString exportNoun(ExportKind kind) {
    return kind == ExportKind::Playlist ? QStringLiteral("playlist") : QStringLiteral("table");
}

ExportFile::ExportFile(ExportKind kind, QString path) : kind_(kind), path_(std::move(path)) {}

// Defined here because the header just declares LineWriter, and std::unique_ptr needs the whole
// type to delete it.
ExportFile::~ExportFile() = default;

ExportResult ExportFile::write(const ExportedSongs& songs, const QByteArray& currentFolder,
                               const std::stop_token& stop) {
    if (const QString missing = withoutPaths(songs); !missing.isEmpty()) {
        return {failure(kind_, path_, missing)};
    }
    try {
        if (ExportResult opened = open(); !opened.error.isEmpty()) {
            return opened;
        }
        const bool produced = produce(
            kind_, songs, folder(currentFolder), currentFolder,
            [this](QByteArrayView bytes) { return writeBytes(bytes); }, stop);
        // produce() returns false for a stop and for a failed write alike, so the stop is asked
        // about first; otherwise error() would report a failure with no reason in it.
        if (stop.stop_requested()) {
            return {{}, true};
        }
        return produced ? sync() : error();
    } catch (const std::bad_alloc&) {
        return {failure(kind_, path_, qt_error_string(ENOMEM))};
    }
}

ExportResult ExportFile::open() {
    // Cleared first, so that an earlier sync() cannot let commit() accept the new, unfinished
    // file.
    written_ = false;
    file_ = std::make_unique<LineWriter>(path_, LineWriter::Mode::Replace);
    if (!file_->open()) {
        return error();
    }
    file_->writeToDiskAsItGoes();  // the file is written while the run goes on
    return {};
}

bool ExportFile::writeBytes(QByteArrayView bytes) {
    file_->writeBytes(bytes);
    return file_->errorString().isEmpty();
}

ExportResult ExportFile::error() const {
    return {failure(kind_, path_, file_->errorString())};
}

ExportResult ExportFile::sync() {
    if (!file_->syncWritten()) {
        return error();
    }
    written_ = true;
    return {};
}

QByteArray ExportFile::folder(const QByteArray& currentFolder) const {
    return folderOfPath(cleanAbsolutePath(encodePathBytes(path_), currentFolder));
}

ExportResult ExportFile::commit() {
    // written_ is tested first because file_ is null until open() has run. It is cleared after a
    // successful commit, so a second call is refused.
    if (!written_ || !file_->commit()) {
        return {
            failure(kind_, path_,
                    written_ ? file_->errorString() : QStringLiteral("The file is not written"))};
    }
    written_ = false;
    return {};
}

ExportResult writeExportFile(ExportKind kind, const ExportedSongs& songs, const QString& path,
                             const QByteArray& currentFolder, const std::stop_token& stop) {
    ExportFile file(kind, path);
    const ExportResult written = file.write(songs, currentFolder, stop);
    return written.stopped || !written.error.isEmpty() ? written : file.commit();
}

ExportResult writeExportTo(int fd, const QString& name, ExportKind kind, const ExportedSongs& songs,
                           const QByteArray& currentFolder) {
    if (const QString missing = withoutPaths(songs); !missing.isEmpty()) {
        return {failure(kind, name, missing)};
    }
    int error = 0;
    const bool written = produce(
        kind, songs, cleanAbsolutePath("", currentFolder), currentFolder,
        [fd, &error](QByteArrayView bytes) {
            if (writeWhole(fd, bytes)) {
                return true;
            }
            // The reason is kept at once, before another call can change errno; EIO stands in
            // where errno gives none.
            error = errno == 0 ? EIO : errno;
            return false;
        },
        std::stop_token());
    // The default stop token can never ask for a stop, so false here means that the sink failed
    // and `error` is set.
    if (!written) {
        return {QStringLiteral("Could not write the %1 to %2\n\n%3")
                    .arg(exportNoun(kind), name, qt_error_string(error))};
    }
    return {};
}

}  // namespace melorack
