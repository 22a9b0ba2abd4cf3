// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "job.h"
#include "song_list.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <stop_token>
#include <thread>

namespace melorack {

// The artist tally of a song list, on a thread of its own, so that the
// window that waits for it keeps answering. finished() tells Completed (the
// entries in artists()), Failed (error() says why: no memory, or no thread
// to be had) or Stopped. Deleting the job gives the tally up.
class ArtistTallyJob final : public Job {
    Q_OBJECT

public:
    explicit ArtistTallyJob(SongList songs, QObject* parent = nullptr);
    ~ArtistTallyJob() override;  // stops the tally and waits for its thread
    ArtistTallyJob(const ArtistTallyJob&) = delete;
    ArtistTallyJob& operator=(const ArtistTallyJob&) = delete;

    void start() override;
    void stop() override;
    // Before start(): one row an artist, by each song's artist in `artists`.
    void tallyByArtist(SongList artists);

    // Once finished(): the artist entries, or why there are none.
    const QStringList& artists() const { return artists_; }
    const QString& error() const { return error_; }

private:
    Outcome tally(const std::stop_token& stop);
    void reportEnded();

    const SongList songs_;
    std::optional<SongList> artistsOfSongs_;
    QStringList artists_;
    QString error_;
    Outcome tallyOutcome_ = Outcome::Failed;  // the thread's, read once it is over
    std::jthread thread_;
};

}  // namespace melorack
