// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_writing.h"

#include "file_nodes.h"
#include "song_report.h"
#include "text_file.h"

#include <QFile>

namespace melorack {

namespace {

// Writes the page from front to back: head, summary, the body file's bytes, tail, and then a sync.
// A step that fails or is stopped returns a SongListResult, which writePage passes on at once; an
// empty optional means all went well. The writes in between are not tested one by one: the results
// looked at are those of open and syncWritten. The page is not committed here.
constexpr qint64 copyBlockSize = 1 << 20;

void writeLines(LineWriter& writer, const QStringList& lines) {
    for (const QString& line : lines) {
        writer.writeLine(line);
    }
}

// Copies the body file's lines into the page, as they stand.
std::optional<SongListResult> copyBody(LineWriter& page, const QString& bodyPath,
                                       const std::stop_token& stop) {
    const OpenedFile opened = openRegularFileForReading(bodyPath);
    QFile body;
    // Once open, body owns the descriptor and closes it on every return. A negative fd means the
    // file was not opened at all, and then the reason is in opened.error rather than in body.
    if (opened.fd < 0 || !body.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return failedRun("read the temporary file", bodyPath,
                         opened.fd < 0 ? opened.error : body.errorString());
    }
    while (!body.atEnd()) {
        // Asked before each block, so a stop waits for at most 1 MiB to be copied.
        if (stop.stop_requested()) {
            return stoppedRun();
        }
        const QByteArray block = body.read(copyBlockSize);
        // An empty block alone is no failure, as the file may simply have ended; it takes an error
        // as well.
        if (block.isEmpty() && body.error() != QFileDevice::NoError) {
            return failedRun("read the temporary file", bodyPath, body.errorString());
        }
        page.writeBytes(block);
    }
    return std::nullopt;
}

}  // namespace

std::optional<SongListResult> writePage(const RunContext& run, LineWriter& page,
                                        qsizetype songCount) {
    const SongListFiles& files = run.files;
    if (!page.open()) {
        return failedRun("write the song list", files.listFile, page.errorString());
    }
    writeLines(page, songReportHead(run.ownerName));
    // The summary stands above the song lines, so the count has to be known before the body is
    // copied.
    writeLines(page, songReportSummary(run.ownerName, songCount));
    if (std::optional<SongListResult> failed = copyBody(page, files.bodyPath, run.stop)) {
        return failed;
    }
    page.writeLine(songReportTail());
    // Asked again before the sync, which can take long on a slow disk.
    if (run.stop.stop_requested()) {
        return stoppedRun();
    }
    if (!page.syncWritten()) {
        return failedRun("write the song list", files.listFile, page.errorString());
    }
    return std::nullopt;
}

}  // namespace melorack
