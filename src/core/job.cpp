// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "job.h"

#include <QMetaObject>

namespace melorack {

Job::Job(QObject* parent) : QObject(parent) {}

void Job::emitResult(Outcome outcome) {
    if (resultSent_.exchange(true)) {
        return;
    }
    // What the telling thread did before is seen by the job's own thread
    // once it reads the outcome.
    outcome_.store(outcome, std::memory_order_release);
    // Queued even on the job's own thread, so that start() always returns
    // before finished() comes. A job deleted first takes the call with it.
    QMetaObject::invokeMethod(this, &Job::deliverResult, Qt::QueuedConnection);
}

void Job::deliverResult() {
    finished_ = true;
    emit finished(outcome_.load(std::memory_order_acquire));
}

}  // namespace melorack
