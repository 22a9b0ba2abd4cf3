// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "job.h"
#include "list_run.h"
#include "locked_run.h"

#include <stop_token>
#include <thread>

namespace melorack {

// A list creation run on worker threads. It first waits for the run lock of
// the profile folder, which another instance of the program may hold for its
// own run, then makes the listing and the page. finished() tells Completed,
// Failed (result().error says why, a thread that could not be started among
// the reasons) or Stopped, the files then as a stopped run leaves them.
class ListRunJob final : public Job {
    Q_OBJECT

public:
    explicit ListRunJob(RunRequest request, QObject* parent = nullptr);
    ~ListRunJob() override;  // stops the run and waits for its threads
    ListRunJob(const ListRunJob&) = delete;
    ListRunJob& operator=(const ListRunJob&) = delete;

    void start() override;
    // finished() follows once the run's threads are over: Stopped, or the
    // outcome of a run that had put its files in place before it heard of
    // the stop.
    void stop() override;

    qint64 songsFound() const { return progress_.found.load(std::memory_order_relaxed); }
    qint64 foldersRead() const { return progress_.folders.load(std::memory_order_relaxed); }
    // True while another instance's run keeps this one waiting.
    bool waitingForLock() const { return progress_.waiting.load(std::memory_order_relaxed); }
    // The outcome, once finished() has come.
    const SongListResult& result() const { return result_; }

signals:
    // The run holds its lock: the listing begins.
    void locked();

private:
    void run(const std::stop_token& stop);
    void reportEnded();

    const RunRequest request_;
    RunProgress progress_;
    SongListResult result_;
    std::jthread thread_;
};

}  // namespace melorack
