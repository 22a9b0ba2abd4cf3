#pragma once

#include "songlist/list_run.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <stop_token>
#include <thread>

namespace melorack {

// A list creation run on worker threads, finished by a signal. It first waits
// for the run lock of the profile folder, which another instance of the
// program may hold for its own run, then makes the listing and the page.
class ListRunJob final : public QObject {
    Q_OBJECT

public:
    struct Request {
        SongListFiles files;
        QString folderText;  // the folder as typed
        QString ownerName;
        QString lockPath;  // the run lock, shared by every instance on one profile folder
    };

    explicit ListRunJob(Request request, QObject* parent = nullptr);
    ~ListRunJob() override;  // stops the run
    ListRunJob(const ListRunJob&) = delete;
    ListRunJob& operator=(const ListRunJob&) = delete;

    void start();
    // Stops the run and waits for its threads: the files stay as a stopped
    // run leaves them, and finished() does not follow.
    void stop();

    qint64 songsFound() const { return found_.load(std::memory_order_relaxed); }
    // True while another instance's run keeps this one waiting.
    bool waitingForLock() const { return waiting_.load(std::memory_order_relaxed); }
    // The outcome, once finished() has come.
    const SongListResult& result() const { return result_; }

signals:
    void finished();

private:
    void run(const std::stop_token& stop);
    void reportFinished();

    const Request request_;
    std::atomic<qint64> found_{0};
    std::atomic<bool> waiting_{false};
    SongListResult result_;
    bool stopped_ = false;
    std::jthread thread_;
};

}  // namespace melorack
