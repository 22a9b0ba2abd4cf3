// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <atomic>

namespace melorack {

// Work that runs off the user-interface thread, with one contract for every
// kind of it: start() returns before the work ends; exactly one finished()
// follows from the event loop, telling whether the work completed, failed or
// was stopped; stop() never blocks. A thread that cannot be started is a
// failure told by finished(), never a crash. Deleting a job that has not
// finished gives its work up, and finished() does not come.
class Job : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Completed, Failed, Stopped };
    Q_ENUM(Outcome)

    explicit Job(QObject* parent = nullptr);
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Begins the work and returns at once.
    virtual void start() = 0;
    // Asks the work to stop and returns at once: finished(Stopped) follows,
    // unless the work had already ended with another outcome.
    virtual void stop() = 0;

    // True once finished() has been emitted.
    bool isFinished() const { return finished_; }

signals:
    void finished(melorack::Job::Outcome outcome);

protected:
    // Tells the outcome, from any thread: the first call queues finished()
    // for the job's own thread, later ones are ignored.
    void emitResult(Outcome outcome);

private:
    void deliverResult();

    std::atomic<bool> resultSent_{false};
    // Handed from the thread that told it to the job's own.
    std::atomic<Outcome> outcome_{Outcome::Failed};
    bool finished_ = false;
};

}  // namespace melorack
