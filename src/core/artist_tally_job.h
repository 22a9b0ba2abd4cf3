#pragma once

#include "song_list.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include <stop_token>
#include <thread>

namespace melorack {

// The artist tally of a song list, finished by a signal. A long list is
// tallied on a thread of its own, so that the window that waits for it keeps
// answering; a short one, a few milliseconds' work, is tallied at once.
// Deleting the job gives the tally up.
class ArtistTallyJob final : public QObject {
    Q_OBJECT

public:
    // The number of songs from which the tally runs on its own thread.
    static constexpr qsizetype songsForThread = 20000;

    explicit ArtistTallyJob(SongList songs, QObject* parent = nullptr,
                            qsizetype threadFrom = songsForThread);
    ~ArtistTallyJob() override;  // stops the tally and waits for its thread
    ArtistTallyJob(const ArtistTallyJob&) = delete;
    ArtistTallyJob& operator=(const ArtistTallyJob&) = delete;

    // Tallies the songs. finished() follows: for a short list, or where no
    // thread can be started, before start() returns; for a long one from the
    // event loop.
    void start();
    // Before start(): one row an artist, by each song's artist in `artists`.
    void tallyByArtist(SongList artists);
    // True while the tally runs on its thread.
    bool onThread() const { return thread_.joinable(); }

    // Once finished(): the artist entries, or why there are none.
    const QStringList& artists() const { return artists_; }
    const QString& error() const { return error_; }

signals:
    void finished();

private:
    void tally(const std::stop_token& stop);
    void reportEnded();

    const SongList songs_;
    std::optional<SongList> artistsOfSongs_;
    const qsizetype threadFrom_;
    QStringList artists_;
    QString error_;
    std::jthread thread_;
};

}  // namespace melorack
