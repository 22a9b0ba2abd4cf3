#include "artist_tally_job.h"

#include "artist_tally.h"

#include <QMetaObject>

#include <cerrno>
#include <new>
#include <system_error>

namespace melorack {

ArtistTallyJob::ArtistTallyJob(SongList songs, QObject* parent, qsizetype threadFrom)
    : QObject(parent), songs_(std::move(songs)), threadFrom_(threadFrom) {}

// The thread's own destructor asks the tally to stop and waits for it.
ArtistTallyJob::~ArtistTallyJob() = default;

void ArtistTallyJob::start() {
    if (songs_.size() >= threadFrom_) {
        try {
            thread_ = std::jthread([this](const std::stop_token& stop) {
                tally(stop);
                QMetaObject::invokeMethod(this, &ArtistTallyJob::reportEnded, Qt::QueuedConnection);
            });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the tally is done here, as for a short list.
        } catch (const std::bad_alloc&) {
            // Nor the memory to start one.
        }
    }
    tally(std::stop_token());
    emit finished();
}

void ArtistTallyJob::tallyByArtist(SongList artists) {
    artistsOfSongs_ = std::move(artists);
}

void ArtistTallyJob::tally(const std::stop_token& stop) {
    try {
        std::optional<QStringList> entries =
            artistsOfSongs_ ? tallyEachArtist(*artistsOfSongs_, stop) : tallyArtists(songs_, stop);
        if (entries) {
            artists_ = std::move(*entries);
        }
    } catch (const std::bad_alloc&) {
        artists_.clear();
        error_ =
            QStringLiteral("Could not make the artist list\n\n%1").arg(qt_error_string(ENOMEM));
    }
}

void ArtistTallyJob::reportEnded() {
    // The thread is ending; joining it makes its result safe to read here.
    thread_.join();
    emit finished();
}

}  // namespace melorack
