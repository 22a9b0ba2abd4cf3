// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_export_job.h"

#include "file_nodes.h"
#include "path_bytes.h"

#include <QMetaObject>

#include <cerrno>
#include <new>
#include <system_error>

namespace melorack {

SongExportJob::SongExportJob(ExportKind kind, ExportedSongs songs, QString path, QString refusal,
                             QObject* parent)
    : Job(parent),
      kind_(kind),
      songs_(std::move(songs)),
      path_(std::move(path)),
      refusal_(std::move(refusal)),
      currentFolder_(encodePathBytes(currentFolder())) {}

// The thread's own destructor asks the work to stop and waits for it.
SongExportJob::~SongExportJob() = default;

void SongExportJob::start() {
    if (!refusal_.isEmpty()) {
        error_ = failure(refusal_);
        emitResult(Outcome::Failed);
        return;
    }
    try {
        thread_ = std::jthread([this](const std::stop_token& stop) { write(stop); });
    } catch (const std::system_error& error) {
        error_ = failure(qt_error_string(error.code().value()));
        emitResult(Outcome::Failed);
    } catch (const std::bad_alloc&) {
        error_ = failure(qt_error_string(ENOMEM));
        emitResult(Outcome::Failed);
    }
}

void SongExportJob::stop() {
    if (thread_.joinable()) {
        thread_.request_stop();  // the thread tells the outcome
    } else {
        emitResult(Outcome::Stopped);  // not started, or its outcome is out already
    }
}

QString SongExportJob::failure(const QString& reason) const {
    return QStringLiteral("Could not write the %1\n%2\n\n%3").arg(exportNoun(kind_), path_, reason);
}

void SongExportJob::write(const std::stop_token& stop) {
    const ExportResult result = writeExportFile(kind_, songs_, path_, currentFolder_, stop);
    if (result.stopped) {
        outcome_ = Outcome::Stopped;
    } else if (!result.error.isEmpty()) {
        error_ = result.error;
        outcome_ = Outcome::Failed;
    } else {
        outcome_ = Outcome::Completed;
    }
    QMetaObject::invokeMethod(this, &SongExportJob::reportEnded, Qt::QueuedConnection);
}

void SongExportJob::reportEnded() {
    // The thread is ending; joining it makes its outcome safe to read here.
    thread_.join();
    emitResult(outcome_);
}

}  // namespace melorack
