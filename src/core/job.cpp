#include "job.h"

#include <QMetaObject>

namespace melorack {

Job::Job(QObject* parent) : QObject(parent) {}

void Job::emitResult(Outcome outcome) {
    if (resultSent_.exchange(true))
        return;
    // Queued even on the job's own thread, so that start() always returns
    // before finished() comes. A job deleted first takes the call with it.
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            finished_ = true;
            emit finished(outcome);
        },
        Qt::QueuedConnection);
}

}  // namespace melorack
