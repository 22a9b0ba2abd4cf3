// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_tally_job.h"

#include "file_faults.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <system_error>
#include <thread>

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
    QSignalSpy finished(&job, &Job::finished);
    job.start();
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
        QObject::connect(job, &Job::finished, &listener, [&finishes] { ++finishes; });
        job->start();
        delete job;
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(finishes, 0);
}

// Where no thread can be started, the tally fails and says why, from the
// event loop.
TEST(ArtistTallyJobOfALongList, WithoutAThreadToBeHadFails) {
    const std::optional<QString> outcome = test::runInChild({{RLIMIT_NPROC, 0}}, true, [] {
        try {
            std::thread([] {}).join();
            return QString("a thread could still be started");
        } catch (const std::system_error&) {
        }
        ArtistTallyJob job(millionSongs());
        QList<Job::Outcome> outcomes;
        QObject::connect(&job, &Job::finished,
                         [&outcomes](Job::Outcome ended) { outcomes.append(ended); });
        job.start();
        const qsizetype atStart = outcomes.size();
        QCoreApplication::sendPostedEvents();
        return QStringLiteral("%1 %2 %3 %4|%5")
            .arg(atStart)
            .arg(outcomes.size())
            .arg(outcomes.value(0) == Job::Outcome::Failed ? "failed" : "not failed")
            .arg(job.artists().size())
            .arg(job.error());
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the thread "
                        "limit check is skipped";
    }
    EXPECT_EQ(*outcome,
              "0 1 failed 0|Could not make the artist list\n\n" + qt_error_string(EAGAIN));
}

}  // namespace
}  // namespace melorack
