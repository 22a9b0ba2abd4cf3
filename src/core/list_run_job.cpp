// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_run_job.h"

#include <QMetaObject>

#include <cerrno>
#include <new>
#include <system_error>

namespace melorack {

// Makes a song list on a thread of its own and brings the outcome back to the job's thread.
// start() opens the thread, run() stores the result there and queues reportEnded(), which joins
// the thread and only then reads the result and tells it. Until that join the worker may write
// result_, while progress_ can be read at any time through its atomics.
ListRunJob::ListRunJob(RunRequest request, QObject* parent)
    : Job(parent), request_(std::move(request)) {}

ListRunJob::~ListRunJob() {
    // Asked before the join, which would otherwise last until the run had ended by itself.
    thread_.request_stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ListRunJob::start() {
    try {
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    } catch (const std::system_error& error) {
        result_ = failedRun("start the song list of", workingFolder(request_.folderText),
                            qt_error_string(error.code().value()));
        emitResult(Outcome::Failed);
    }
}

void ListRunJob::stop() {
    thread_.request_stop();
}

void ListRunJob::run(const std::stop_token& stop) {
    try {
        result_ = runLockedSongList(request_, progress_, stop, [this] {
            QMetaObject::invokeMethod(this, &ListRunJob::locked, Qt::QueuedConnection);
        });
    } catch (const std::bad_alloc&) {
        result_ = failedRun("make the song list of", workingFolder(request_.folderText),
                            qt_error_string(ENOMEM));
    }
    QMetaObject::invokeMethod(this, &ListRunJob::reportEnded, Qt::QueuedConnection);
}

void ListRunJob::reportEnded() {
    // The thread is ending; joining it makes its result safe to read here.
    if (thread_.joinable()) {
        thread_.join();
    }
    // Looked at first, because a stopped run has an empty error and would pass for a completed
    // one.
    if (result_.stopped) {
        emitResult(Outcome::Stopped);
    } else {
        emitResult(result_.error.isEmpty() ? Outcome::Completed : Outcome::Failed);
    }
}

}  // namespace melorack
