#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace melorack {

// Writes the listing of every MP3 file under a folder into a text file, on a
// thread of its own: one line per file (symbolic links to folders are not
// followed), each the folder as given, the separator and the rest of the path;
// a folder's own files first, then each subfolder in turn, names in
// case-insensitive order. Unreadable folders are skipped.
class ListingJob {
public:
    ListingJob(QString folder, QString listingPath);
    ~ListingJob();  // stops the walk and waits for the thread
    ListingJob(const ListingJob&) = delete;
    ListingJob& operator=(const ListingJob&) = delete;

    void start();
    // Waits at most `milliseconds`; true once the job has ended.
    bool waitForFinished(int milliseconds);
    void cancel();

    qint64 filesFound() const { return filesFound_.load(std::memory_order_relaxed); }
    // Empty when the listing was written completely; valid once finished.
    QString errorString() const;

private:
    void run(std::stop_token stop);

    const QString folder_;
    const QString listingPath_;
    std::atomic<qint64> filesFound_{0};
    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
    QString error_;
    std::jthread thread_;
};

}  // namespace melorack
