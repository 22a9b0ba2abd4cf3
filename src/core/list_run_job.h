#pragma once

#include "list_run.h"
#include "locked_run.h"

#include <QObject>

#include <stop_token>
#include <thread>

namespace melorack {

// A list creation run on worker threads, finished by a signal. It first waits
// for the run lock of the profile folder, which another instance of the
// program may hold for its own run, then makes the listing and the page.
class ListRunJob final : public QObject {
    Q_OBJECT

public:
    explicit ListRunJob(RunRequest request, QObject* parent = nullptr);
    ~ListRunJob() override;  // stops the run and waits for its threads
    ListRunJob(const ListRunJob&) = delete;
    ListRunJob& operator=(const ListRunJob&) = delete;

    // Starts the run; where no thread can be started, the run fails and
    // finished() tells so.
    void start();
    // Asks the run to stop without waiting for it: the files stay as a
    // stopped run leaves them, stopped() follows once its threads are over,
    // and finished() does not.
    void requestStop();

    qint64 songsFound() const { return progress_.found.load(std::memory_order_relaxed); }
    qint64 foldersRead() const { return progress_.folders.load(std::memory_order_relaxed); }
    // True while another instance's run keeps this one waiting.
    bool waitingForLock() const { return progress_.waiting.load(std::memory_order_relaxed); }
    // The outcome, once finished() or stopped() has come: a run asked to stop
    // that had put its files in place before it heard of it holds the
    // outcome it had.
    const SongListResult& result() const { return result_; }

signals:
    // The run holds its lock: the listing begins.
    void locked();
    void finished();
    // A run asked to stop is over, and its threads with it.
    void stopped();

private:
    void run(const std::stop_token& stop);
    void reportEnded();

    const RunRequest request_;
    RunProgress progress_;
    SongListResult result_;
    bool stopRequested_ = false;
    std::jthread thread_;
};

}  // namespace melorack
