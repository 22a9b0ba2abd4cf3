#include "list_exports.h"

#include "artist_report.h"
#include "file_nodes.h"
#include "path_bytes.h"
#include "song_export.h"

#include <QStringList>

#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace melorack {

namespace {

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

ListOutcome withExports(ListOutcome outcome, const ListValues& values, const SongList& songs) {
    const QList<Export> exports = exportsOf(values);
    if (exports.isEmpty()) {
        return outcome;
    }
    const ExportedSongs exported{songs, std::nullopt};
    const QByteArray current = encodePathBytes(currentFolder());
    QList<ExportResult> results(exports.size());
    {
        std::jthread second;
        if (exports.size() > 1) {
            try {
                second = std::jthread([&] { results[1] = write(exports[1], exported, current); });
            } catch (const std::system_error&) {
                // No thread to be had: both are written here, one after the other.
            }
        }
        results[0] = write(exports[0], exported, current);
        if (exports.size() > 1 && !second.joinable()) {
            results[1] = write(exports[1], exported, current);
        }
    }
    for (qsizetype i = 0; i < exports.size(); ++i) {
        if (results[i].error.isEmpty()) {
            continue;
        }
        outcome.exitStatus = listFailedStatus;
        if (!outcome.standardError.isEmpty()) {
            outcome.standardError += QLatin1Char('\n');
        }
        const QString what =
            exports[i].path == standardOutputName
                ? QStringLiteral(
                      "The song list %1 is new, but the %2 could not be written to "
                      "standard output.")
                : QStringLiteral(
                      "The song list %1 is new, but the %2 beside it could not be "
                      "written: the old one stays as it was.");
        outcome.standardError += what.arg(values.boxes.listFile, exportNoun(exports[i].kind)) +
                                 QStringLiteral("\n\n") + results[i].error + QLatin1Char('\n');
    }
    return outcome;
}

}  // namespace melorack
