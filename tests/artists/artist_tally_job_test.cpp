#include "artists/artist_tally_job.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace melorack {
namespace {

// A million songs, by a thousand artists of a thousand songs each.
SongList millionSongs() {
    SongList songs;
    for (int artist = 0; artist < 1000; ++artist) {
        const QByteArray name = "Artist " + QByteArray::number(artist) + " - ";
        for (int song = 0; song < 1000; ++song) {
            songs.appendUtf8(name + QByteArray::number(song));
        }
    }
    return songs;
}

TEST(ArtistTallyJobOfALongList, RunsOnItsThreadAndEndsFromTheEventLoop) {
    ArtistTallyJob job(millionSongs());
    QSignalSpy finished(&job, &ArtistTallyJob::finished);
    job.start();
    EXPECT_TRUE(job.onThread());
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.size(), 1);
    const QStringList& artists = job.artists();
    ASSERT_EQ(artists.size(), 1000);
    EXPECT_EQ(artists.front(), "Artist 0 (1000)");
    EXPECT_EQ(artists.back(), "Artist 999 (1000)");
    EXPECT_EQ(job.error(), QString());
}

// Deleting a job gives its tally up: the deletion waits for its thread, and
// finished() never comes, not even from events already on their way.
TEST(ArtistTallyJobOfALongList, DeletedWhileItRunsEndsWithoutFinishing) {
    QObject listener;
    int finishes = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto* job = new ArtistTallyJob(millionSongs());
        QObject::connect(job, &ArtistTallyJob::finished, &listener, [&finishes] { ++finishes; });
        job->start();
        EXPECT_TRUE(job->onThread());
        delete job;
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(finishes, 0);
}

}  // namespace
}  // namespace melorack
