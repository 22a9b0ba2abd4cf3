// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <stop_token>

namespace melorack {

class LineWriter;

// The two files made of a run's songs for other programs: a playlist for a
// player (extended M3U, see playlist_text.h) and a table for a spreadsheet
// or a script (CSV, see table_text.h).
enum class ExportKind { Playlist, Table };

// "playlist" or "table", as the messages name the file.
QString exportNoun(ExportKind kind);

struct ExportResult {
    QString error;  // empty, or a message for the user that names the file and the reason
    bool stopped = false;
};

// A playlist or a table at `path`: write() makes the new file whole and
// brings it to the disk beside the old one (see FileReplacement), and only
// commit() then puts it in the old one's place. A failure, a stop, or an
// object that goes without commit(), leaves the old file as it was.
class ExportFile {
public:
    ExportFile(ExportKind kind, QString path);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    ExportResult write(const ExportedSongs& songs, const QByteArray& currentFolder,
                       const std::stop_token& stop = std::stop_token());
    ExportResult commit();

    // The same a block of lines at a time, as the songs come: open(), then
    // writeBytes() as often as there are lines (false once anything failed,
    // when error() says why), then sync() to bring the file to the disk
    // before commit().
    ExportResult open();
    bool writeBytes(QByteArrayView bytes);
    ExportResult error() const;
    ExportResult sync();
    // The playlist's folder, absolute and clean, relative paths taken from
    // `currentFolder`.
    QByteArray folder(const QByteArray& currentFolder) const;

    ExportKind kind() const { return kind_; }
    const QString& path() const { return path_; }

private:
    ExportKind kind_;
    QString path_;
    std::unique_ptr<LineWriter> file_;
    bool written_ = false;
};

// Writes the file at `path` whole and brings it to the disk before it takes
// the old one's place (see FileReplacement): a failure, or a stop, leaves the
// old file as it was. Relative paths, of the file and of the songs, are taken
// from `currentFolder`.
ExportResult writeExportFile(ExportKind kind, const ExportedSongs& songs, const QString& path,
                             const QByteArray& currentFolder,
                             const std::stop_token& stop = std::stop_token());

// Writes the same to the open descriptor `fd` (standard output), named
// `name` in a message; the playlist's paths are then relative to
// `currentFolder`.
ExportResult writeExportTo(int fd, const QString& name, ExportKind kind, const ExportedSongs& songs,
                           const QByteArray& currentFolder);

}  // namespace melorack
