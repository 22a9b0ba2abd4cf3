// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every job keeps one contract: start() returns before the job ends, exactly
// one finished() follows from the event loop with the outcome, stop() returns
// at once and makes it Stopped, deleting an unfinished job gives its work up
// with no finished(), and a thread that cannot be started is a Failed result.
#include "artist_tally_job.h"
#include "list_run_job.h"
#include "own_files.h"
#include "run_lock.h"

#include "case_name.h"
#include "file_faults.h"
#include "job_watch.h"
#include "test_folders.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace melorack {
namespace {

using Outcome = Job::Outcome;

// The work a job of the table is given.
enum class Work {
    ListOfThreeSongs,     // a run over a folder of three songs
    ListOfNoFolder,       // a run over a folder that is not there
    ListWaitingForLock,   // a run that waits for another instance's lock
    TallyOfThreeSongs,    // the artists of three songs
    TallyOfMillionSongs,  // the artists of a million songs, a while's work
};

enum class Act { Run, Stop, Delete };

struct ContractCase : test::NamedCase {
    Work work;
    Act act;
    std::optional<Outcome> outcome;  // nothing: no finished() at all
};

SongList songsOf(int artists, int songsEach) {
    SongList songs;
    for (int artist = 0; artist < artists; ++artist) {
        const QByteArray name = "Artist " + QByteArray::number(artist) + " - ";
        for (int song = 0; song < songsEach; ++song) {
            songs.appendUtf8(name + QByteArray::number(song));
        }
    }
    return songs;
}

class JobTest : public testing::Test {
protected:
    std::unique_ptr<Job> makeJob(Work work) {
        switch (work) {
            case Work::ListOfThreeSongs:
                for (const char* song : {"a/Ann - One.mp3", "b/Bob - Two.mp3", "Cy - Three.mp3"}) {
                    test::writeFile(folders.path("music/") + song);
                }
                return listRun(folders.path("music"));
            case Work::ListOfNoFolder:
                return listRun(folders.path("not there"));
            case Work::ListWaitingForLock: {
                otherRun = std::make_unique<RunLock>(ownFiles().lock);
                std::atomic<bool> waiting{false};
                EXPECT_EQ(otherRun->acquire(std::stop_token(), waiting), RunLock::Outcome::Locked);
                test::writeFile(folders.path("music/Ann - One.mp3"));
                return listRun(folders.path("music"));
            }
            case Work::TallyOfThreeSongs:
                return std::make_unique<ArtistTallyJob>(songsOf(3, 1));
            case Work::TallyOfMillionSongs:
                return std::make_unique<ArtistTallyJob>(songsOf(1000, 1000));
        }
        return nullptr;
    }

    std::unique_ptr<Job> listRun(const QString& folder) const {
        return std::make_unique<ListRunJob>(
            RunRequest{ownFiles(), folders.path("out/mp3s.html"), folder, QStringLiteral("Ann")});
    }

    test::TestFolders folders;
    std::unique_ptr<RunLock> otherRun;
};

class JobContract : public JobTest, public testing::WithParamInterface<ContractCase> {};

TEST_P(JobContract, StartReturnsFirstAndOneFinishedTellsTheOutcome) {
    test::writeFile(folders.path("out/.keep"));
    std::unique_ptr<Job> job = makeJob(GetParam().work);
    test::JobWatch watch(*job);

    job->start();
    EXPECT_TRUE(watch.outcomes().isEmpty()) << "finished() before start() returned";
    EXPECT_FALSE(job->isFinished());
    switch (GetParam().act) {
        case Act::Run:
            break;
        case Act::Stop:
            job->stop();
            EXPECT_TRUE(watch.outcomes().isEmpty()) << "finished() before stop() returned";
            break;
        case Act::Delete:
            job.reset();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(watch.outcomes().isEmpty()) << "a deleted job finished";
            return;
    }

    ASSERT_TRUE(watch.waitForEnd());
    EXPECT_EQ(watch.outcomes(), QList<Outcome>{*GetParam().outcome});
    EXPECT_TRUE(job->isFinished());
    job->stop();  // a stop after the end changes nothing
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(watch.outcomes(), QList<Outcome>{*GetParam().outcome});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, JobContract, testing::Values(
    ContractCase{{"ListRunCompletes"}, Work::ListOfThreeSongs, Act::Run, Outcome::Completed},
    ContractCase{{"ListRunOfNoFolderFails"}, Work::ListOfNoFolder, Act::Run, Outcome::Failed},
    ContractCase{{"ListRunStops"}, Work::ListWaitingForLock, Act::Stop, Outcome::Stopped},
    ContractCase{{"ListRunDeletedGivesUp"}, Work::ListWaitingForLock, Act::Delete, std::nullopt},
    ContractCase{{"TallyCompletes"}, Work::TallyOfThreeSongs, Act::Run, Outcome::Completed},
    ContractCase{{"TallyStops"}, Work::TallyOfMillionSongs, Act::Stop, Outcome::Stopped},
    ContractCase{{"TallyDeletedGivesUp"}, Work::TallyOfMillionSongs, Act::Delete, std::nullopt}),
    test::caseName<ContractCase>);
// clang-format on

// A run stopped while it waits leaves every file as it was, the lock with its
// holder.
TEST_F(JobTest, AStoppedListRunLeavesTheFilesAsTheyWere) {
    test::writeFile(folders.path("out/mp3s.html"), "the previous page\r\n");
    std::unique_ptr<Job> job = makeJob(Work::ListWaitingForLock);
    test::JobWatch watch(*job);
    job->start();
    job->stop();
    ASSERT_TRUE(watch.waitForEnd());
    EXPECT_EQ(static_cast<ListRunJob&>(*job).result().error, QString());
    EXPECT_EQ(test::readFile(folders.path("out/mp3s.html")), "the previous page\r\n");
    EXPECT_EQ(test::entriesOf(folders.profile()), QStringList{"mp3s.txt.lock"});
}

struct NoThreadCase : test::NamedCase {
    Work work;
    const char* message;  // how the job's error begins
};

class JobWithoutThread : public JobTest, public testing::WithParamInterface<NoThreadCase> {};

// In a process that may start no thread (a user's process limit of 0), the
// job fails and says why, from the event loop as ever.
TEST_P(JobWithoutThread, FinishesFailedWithTheReason) {
    const std::optional<QString> outcome = test::runInChild({{RLIMIT_NPROC, 0}}, true, [this] {
        try {
            std::thread([] {}).join();
            return QString("a thread could still be started");
        } catch (const std::system_error&) {
        }
        std::unique_ptr<Job> job = makeJob(GetParam().work);
        test::JobWatch watch(*job);
        job->start();
        const qsizetype beforeEvents = watch.outcomes().size();
        QCoreApplication::sendPostedEvents();
        const QString error = GetParam().work == Work::TallyOfThreeSongs
                                  ? static_cast<ArtistTallyJob&>(*job).error()
                                  : static_cast<ListRunJob&>(*job).result().error;
        return QStringLiteral("%1 %2 %3 %4")
            .arg(beforeEvents)
            .arg(watch.outcomes().size())
            .arg(watch.outcomes().value(0) == Outcome::Failed ? "Failed" : "not failed")
            .arg(error.section('\n', 0, 0));
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the thread "
                        "limit check is skipped";
    }
    EXPECT_EQ(*outcome, QStringLiteral("0 1 Failed ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobWithoutThread,
    testing::Values(
        NoThreadCase{{"ListRun"}, Work::ListOfNoFolder, "Could not start the song list of"},
        NoThreadCase{{"Tally"}, Work::TallyOfThreeSongs, "Could not make the artist list"}),
    test::caseName<NoThreadCase>);

}  // namespace
}  // namespace melorack
