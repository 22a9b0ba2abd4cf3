// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_tally_job.h"

#include "artist_tally.h"

#include <QMetaObject>

#include <cerrno>
#include <new>
#include <system_error>

namespace melorack {

namespace {

// Runs the tally on a worker thread and reports its end on the job's own thread. The worker stores
// the outcome of tally() in tallyOutcome_ and queues reportEnded(), which joins the thread and
// then emits the result. No lock guards artists_, error_ or tallyOutcome_, so they must not be
// read before that join.
QString notMadeMessage(int errorNumber) {
    return QStringLiteral("Could not make the artist list\n\n%1").arg(qt_error_string(errorNumber));
}

}  // namespace

ArtistTallyJob::ArtistTallyJob(SongList songs, QObject* parent)
    : Job(parent), songs_(std::move(songs)) {}

// The thread's own destructor asks the tally to stop and waits for it.
ArtistTallyJob::~ArtistTallyJob() = default;

void ArtistTallyJob::start() {
    try {
        thread_ = std::jthread([this](const std::stop_token& stop) {
            tallyOutcome_ = tally(stop);
            // Queued because reportEnded() joins this very thread, which cannot join itself.
            QMetaObject::invokeMethod(this, &ArtistTallyJob::reportEnded, Qt::QueuedConnection);
        });
    } catch (const std::system_error& failure) {
        error_ = notMadeMessage(failure.code().value());
        // Without a thread nothing is queued, so the result is emitted before start() returns.
        emitResult(Outcome::Failed);
    } catch (const std::bad_alloc&) {
        error_ = notMadeMessage(ENOMEM);
        emitResult(Outcome::Failed);
    }
}

void ArtistTallyJob::stop() {
    // Before start() there is no thread to ask, and the request is not remembered.
    thread_.request_stop();
}

void ArtistTallyJob::tallyByArtist(SongList artists) {
    artistsOfSongs_ = std::move(artists);
}

ArtistTallyJob::Outcome ArtistTallyJob::tally(const std::stop_token& stop) {
    try {
        std::optional<QStringList> entries =
            artistsOfSongs_ ? tallyEachArtist(*artistsOfSongs_, stop) : tallyArtists(songs_, stop);
        // No value means stopped; an empty list still counts as Completed.
        if (!entries) {
            return Outcome::Stopped;
        }
        artists_ = std::move(*entries);
        return Outcome::Completed;
    } catch (const std::bad_alloc&) {
        artists_.clear();
        error_ = notMadeMessage(ENOMEM);
        return Outcome::Failed;
    }
}

void ArtistTallyJob::reportEnded() {
    // The thread is ending; joining it makes its result safe to read here.
    thread_.join();
    emitResult(tallyOutcome_);
}

}  // namespace melorack
