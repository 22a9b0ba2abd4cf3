// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "job.h"
#include "song_export.h"

#include <QByteArray>
#include <QString>

#include <stop_token>
#include <thread>

namespace melorack {

// Writes a playlist or a table of a run's songs on a thread of its own, so
// that the window that asked for it keeps answering. A file that may not be
// written (one of the program's own files, or the run's page) is refused
// before anything is written. finished(Failed) comes with error() set.
class SongExportJob final : public Job {
    Q_OBJECT

public:
    // `refusal`, when not empty, is why the file may not be written: the job
    // then fails without touching it.
    SongExportJob(ExportKind kind, ExportedSongs songs, QString path, QString refusal,
                  QObject* parent = nullptr);
    ~SongExportJob() override;  // gives the work up and waits for its thread

    void start() override;
    void stop() override;

    ExportKind kind() const { return kind_; }
    const QString& path() const { return path_; }
    // Once finished(Failed): a message that names the file and the reason.
    const QString& error() const { return error_; }

private:
    void write(const std::stop_token& stop);
    void reportEnded();
    QString failure(const QString& reason) const;

    const ExportKind kind_;
    const ExportedSongs songs_;
    const QString path_;
    const QString refusal_;
    const QByteArray currentFolder_;
    QString error_;
    Outcome outcome_ = Outcome::Failed;  // told by the thread before it ends
    std::jthread thread_;
};

}  // namespace melorack
