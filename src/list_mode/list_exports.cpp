// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_exports.h"

#include "artist_report.h"
#include "file_nodes.h"
#include "path_bytes.h"
#include "song_export.h"

#include <QStringList>

#include <algorithm>
#include <new>
#include <optional>

#include <unistd.h>

namespace melorack {

namespace {

// Writes the playlist and the table that a run can make beside its song list. An export to a file
// has a stream that is handed blocks of songs while the run goes on; one to standard output has
// none and is written whole in finish, from the songs the caller kept. The order is addSong for
// each song, begin after the last, pageInPlace once the new page stands, then finish, which makes
// up for a begin or pageInPlace left out.
struct Export {
    ExportKind kind;
    QString path;
};

QList<Export> exportsOf(const ListValues& values) {
    QList<Export> exports;
    if (!values.playlist.isEmpty()) {
        exports.append({ExportKind::Playlist, values.playlist});
    }
    if (!values.table.isEmpty()) {
        exports.append({ExportKind::Table, values.table});
    }
    return exports;
}

// Every file of the run but `path`, the files on standard output left out.
QStringList otherRunFiles(const ListValues& values, const QString& path) {
    QStringList files;
    if (values.boxes.listFile != standardOutputName) {
        files.append(values.boxes.listFile);
        if (values.artists) {
            files.append(artistReportPath(values.boxes.listFile));
        }
    }
    for (const QString& file : {values.playlist, values.table}) {
        if (!file.isEmpty() && file != standardOutputName && file != path) {
            files.append(file);
        }
    }
    return files;
}

// Running out of memory becomes an ordinary error result, so that finish can still report it and
// go on to the other export.
ExportResult write(const Export& file, const ExportedSongs& songs, const QByteArray& current) {
    try {
        if (file.path == standardOutputName) {
            return writeExportTo(STDOUT_FILENO, QStringLiteral("standard output"), file.kind, songs,
                                 current);
        }
        return writeExportFile(file.kind, songs, file.path, current);
    } catch (const std::bad_alloc&) {
        return {QStringLiteral("Could not write the %1\n%2\n\n%3")
                    .arg(exportNoun(file.kind), file.path, qt_error_string(ENOMEM))};
    }
}

}  // namespace

bool wantsExports(const ListValues& values) {
    return !values.playlist.isEmpty() || !values.table.isEmpty();
}

// Gives the message for the first export whose path clashes with another file, or an empty text
// when none does. Standard output is passed over, as it is no file that could be overwritten.
QString exportRefusal(const ListValues& values, const OwnFiles& own) {
    for (const Export& file : exportsOf(values)) {
        if (file.path == standardOutputName) {
            continue;
        }
        const QString clash =
            runFileClash(file.path, exportNoun(file.kind), own, otherRunFiles(values, file.path));
        if (!clash.isEmpty()) {
            return QStringLiteral("Could not write the %1\n%2\n\n%3")
                .arg(exportNoun(file.kind), file.path, clash);
        }
    }
    return {};
}

// Held by pointer in files_, so its address stays the same while that list grows. The stream is
// made from the file member and declared after it, hence destroyed before it.
struct ListExports::File {
    File(const Export& given, const QByteArray& currentFolder, bool withTags)
        : what(given), file(given.kind, given.path) {
        if (given.path != standardOutputName) {
            stream.emplace(file, currentFolder, withTags);
        }
    }

    Export what;
    ExportFile file;
    std::optional<SongExportStream> stream;  // of a file but standard output, after the file
};

ListExports::ListExports(const ListValues& values)
    : values_(values), currentFolder_(encodePathBytes(currentFolder())) {
    for (const Export& file : exportsOf(values)) {
        files_.push_back(std::make_unique<File>(file, currentFolder_, values.readTags));
    }
}

// For a run that goes away without finish: every stream is told to stop before the first one is
// destroyed. After finish this is a second call on streams already waited for.
ListExports::~ListExports() {
    for (const std::unique_ptr<File>& file : files_) {
        if (file->stream) {
            file->stream->stop();
        }
    }
}

// True when an export goes to standard output: the caller must then keep the songs for finish.
// With the playlist there and the table in a file, this and writesAsSongsCome are both true.
bool ListExports::keepsPaths() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const std::unique_ptr<File>& file) { return !file->stream; });
}

bool ListExports::writesAsSongsCome() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const std::unique_ptr<File>& file) { return file->stream.has_value(); });
}

// The block is made at its first song and handed on as soon as it is full, so an empty block is
// never handed to a stream.
void ListExports::addSong(QByteArrayView entry, QByteArrayView path, const ExportedTags* tags) {
    if (!block_) {
        block_ = std::make_shared<ExportedSongBlock>(values_.readTags);
    }
    block_->add(entry, path, tags);
    if (block_->isFull()) {
        handBlock();
    }
}

void ListExports::handBlock() {
    for (const std::unique_ptr<File>& file : files_) {
        if (file->stream) {
            file->stream->add(block_);
        }
    }
    // The streams share the one block just handed to them. Letting go of it here makes the next
    // song start a new one, so a handed block is not added to any more.
    block_.reset();
}

// The last block, seldom full, has to be handed over before end, or its songs would be missing.
// With no songs at all the streams get end alone.
void ListExports::begin(const ExportedSongs& /*exported*/) {
    begun_ = true;
    if (block_) {
        handBlock();
    }
    for (const std::unique_ptr<File>& file : files_) {
        if (file->stream) {
            file->stream->end();
        }
    }
}

void ListExports::pageInPlace() {
    for (const std::unique_ptr<File>& file : files_) {
        if (file->stream) {
            file->stream->replaceWhenWhole();
        }
    }
}

ListOutcome ListExports::finish(ListOutcome outcome, const ExportedSongs& exported,
                                bool pageIsNew) {
    // The song list was not replaced, so the exports must not be either: each stream is stopped
    // and waited for, and the outcome goes back unchanged.
    if (!pageIsNew) {
        for (const std::unique_ptr<File>& file : files_) {
            if (file->stream) {
                file->stream->stop();
                file->stream->wait();
            }
        }
        return outcome;
    }
    if (!begun_) {
        begin(exported);
    }
    // Runs even when the caller has already made this call, so replaceWhenWhole must bear being
    // called twice.
    pageInPlace();  // where the run did not tell it
    for (const std::unique_ptr<File>& file : files_) {
        // Waits for a stream's result, or writes standard output now. A failure does not end the
        // loop: each failed export adds its own paragraph, and one is enough to set the failed
        // status.
        const ExportResult result =
            file->stream ? file->stream->wait() : write(file->what, exported, currentFolder_);
        if (result.error.isEmpty()) {
            continue;
        }
        outcome.exitStatus = listFailedStatus;
        if (!outcome.standardError.isEmpty()) {
            outcome.standardError += QLatin1Char('\n');
        }
        const QString what =
            file->what.path == standardOutputName
                ? QStringLiteral(
                      "The song list %1 is new, but the %2 could not be written to "
                      "standard output.")
                : QStringLiteral(
                      "The song list %1 is new, but the %2 beside it could not be "
                      "written: the old one stays as it was.");
        // The error is added after arg has run, so a percent sign in a path within it is not taken
        // for a place to fill.
        outcome.standardError += what.arg(values_.boxes.listFile, exportNoun(file->what.kind)) +
                                 QStringLiteral("\n\n") + result.error + QLatin1Char('\n');
    }
    return outcome;
}

}  // namespace melorack
