/*
 * Walks a folder on a thread of its own and streams each path found into a listing, committed only
 * when no stop was requested. The result reaches other threads through error_ and finished_, which
 * mutex_ guards.
 */
#include "platform/listing_job.h"

#include "platform/mp3_tree_walk.h"
#include "platform/text_file.h"

#include <QFile>

#include <chrono>

namespace melorack {

ListingJob::ListingJob(QString folder, QString listingPath)
    : folder_(std::move(folder)), listingPath_(std::move(listingPath)) {}

ListingJob::~ListingJob() {
    cancel();
}

void ListingJob::start() {
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

void ListingJob::cancel() {
    // Harmless before start, when there is no thread to join. It must not run on the job's own
    // thread, which would then wait for itself.
    thread_.request_stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool ListingJob::waitForFinished(int milliseconds) {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting, so a job that has already ended returns true at
    // once.
    return finishedChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [this] { return finished_; });
}

QString ListingJob::errorString() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void ListingJob::run(std::stop_token stop) {
    // A walk that is stopped leaves the previous listing as it was.
    LineWriter listing(listingPath_, LineWriter::Mode::Replace);
    QString error;
    if (listing.open()) {
        walkMp3Tree(
            QFile::encodeName(folder_),
            [&listing](const QByteArray& path) { listing.writeRawLine(path); }, filesFound_, stop);
        // A stopped job skips the commit and finishes with an empty error.
        if (!stop.stop_requested() && !listing.commit()) {
            error = listing.errorString();
        }
    } else {
        error = listing.errorString();
    }
    std::lock_guard lock(mutex_);
    error_ = error;
    finished_ = true;
    finishedChanged_.notify_all();
}

}  // namespace melorack
