// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list run with no window, in this process: its outcome, the artist page
// after it, the progress line while it waits for another instance's run, and
// a real termination signal that stops it. The settings are never written.
#include "list_mode_run.h"

#include "artist_report.h"
#include "clock.h"
#include "own_files.h"
#include "run_lock.h"
#include "termination_signals.h"

#include "file_faults.h"
#include "print_text.h"
#include "settings_file.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace melorack {
namespace {

using test::nodeAt;
using test::readFile;
using test::writeFile;

class ListModeRunTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* song : {"Ann - One.mp3", "a/Ann - Two.mp3", "b/Bob - Three.MP3"}) {
            writeFile(music() + '/' + QLatin1String(song));
        }
        test::writeSettings(folders, QStringLiteral("/saved"), QStringLiteral("/saved.html"),
                            QStringLiteral("Sue"));
        settingsBefore = nodeAt(folders.settingsFile());
        QDir().mkpath(folders.path(QStringLiteral("out")));
    }

    QString music() const { return folders.path(QStringLiteral("music")); }
    QString page() const { return folders.path(QStringLiteral("out/mp3s.html")); }
    ListValues values(bool artists) const {
        return {{music(), page(), QStringLiteral("Ann")}, artists, {}, {}};
    }

    // Holds the run lock of the profile folder, as another instance's run does.
    void holdTheLock() {
        otherRun = std::make_unique<RunLock>(ownFiles().lock);
        std::atomic<bool> waiting{false};
        ASSERT_EQ(otherRun->acquire(std::stop_token(), waiting), RunLock::Outcome::Locked);
    }

    test::TestFolders folders;
    QString settingsBefore;
    TerminationSignals termination;
    SystemClock clock;
    std::unique_ptr<RunLock> otherRun;
};

TEST_F(ListModeRunTest, CompletesWithTheArtistPageAndLeavesTheSettingsAsTheyWere) {
    termination.listen();
    ListModeRun run(values(true), termination, clock, -1);
    const ListOutcome outcome = run.run();
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MP3 list completed in [0-9.e-]+ seconds\\.\\n"
                                                  "Artist list completed in [0-9.e-]+ "
                                                  "seconds\\.\\n$"))
                    .match(outcome.standardOutput)
                    .hasMatch())
        << outcome.standardOutput.toStdString();
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_TRUE(readFile(page()).contains(" 3  total songs<br>\r\n"));
    EXPECT_TRUE(readFile(artistReportPath(page())).contains("<tr><td>Ann</td><td align=right>2"));
    EXPECT_EQ(readFile(folders.listingFile()).count("\r\n"), 3);
    EXPECT_EQ(nodeAt(folders.settingsFile()), settingsBefore);
    EXPECT_EQ(test::entriesOf(folders.profile()),
              (QStringList{QStringLiteral("mp3dir.dat"), QStringLiteral("mp3s.txt")}));
}

TEST_F(ListModeRunTest, FailsAsTheWindowsRunWithoutWritingTheArtistPage) {
    termination.listen();
    const ListValues ownPage{{music(), folders.listingFile(), QStringLiteral("Ann")}, true, {}, {}};
    ListModeRun run(ownPage, termination, clock, -1);
    const ListOutcome outcome = run.run();
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.standardOutput, "");
    EXPECT_TRUE(outcome.standardError.startsWith(QStringLiteral("Could not write the song list\n") +
                                                 folders.listingFile()))
        << outcome.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(folders.listingFile()));
    EXPECT_FALSE(QFile::exists(artistReportPath(folders.listingFile())));
}

// The system's clock, which sends this process a SIGTERM as it is read for
// the `signalAt`th time.
class SignallingClock final : public Clock {
public:
    explicit SignallingClock(int signalAt) : signalAt_(signalAt) {}

    double secondsSinceMidnight() override {
        if (++readings_ == signalAt_) {
            raise(SIGTERM);
        }
        return system_.secondsSinceMidnight();
    }

private:
    const int signalAt_;
    int readings_ = 0;
    SystemClock system_;
};

// A long list, whose artists are tallied on the job's thread for a while; a
// SIGTERM as the tally begins (the clock's third reading, after the run's
// two) comes once the song page is in place, and changes nothing.
TEST_F(ListModeRunTest, TalliesALongListOnAThreadThatASignalDoesNotStop) {
    constexpr int songsEach = 10000;
    QDir().mkpath(folders.path(QStringLiteral("long")));
    for (int song = 0; song < songsEach; ++song) {
        for (const char* artist : {"Ann", "Bob"}) {
            QFile file(folders.path(QStringLiteral("long/%1 - %2.mp3").arg(artist).arg(song)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    termination.listen();
    SignallingClock signalling(3);
    const ListValues longList{
        {folders.path(QStringLiteral("long")), page(), QStringLiteral("Ann")}, true, {}, {}};
    ListModeRun run(longList, termination, signalling, -1);
    const ListOutcome outcome = run.run();
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardOutput.contains(QStringLiteral("\nArtist list completed in ")))
        << outcome.standardOutput.toStdString();
    const QByteArray artistPage = readFile(artistReportPath(page()));
    EXPECT_TRUE(artistPage.contains("\r\n 2  Artists\r\n")) << artistPage.left(400).toStdString();
    EXPECT_TRUE(
        artistPage.contains("<tr><td>Ann</td><td align=right>10000</td></tr>\r\n"
                            "<tr><td>Bob</td><td align=right>10000</td></tr>\r\n"))
        << artistPage.left(400).toStdString();
}

// A real SIGTERM to this process, while the run waits for the lock another
// run holds: the run stops, every file stays as it was, the lock with its
// holder.
TEST_F(ListModeRunTest, StopsOnATerminationSignalWithEveryFileAsItWas) {
    holdTheLock();
    writeFile(page(), "old page");
    const QString pageBefore = nodeAt(page());
    termination.listen();
    ListModeRun run(values(true), termination, clock, -1);
    QTimer::singleShot(0, [] { raise(SIGTERM); });
    const ListOutcome outcome = run.run();
    EXPECT_EQ(outcome, (ListOutcome{128 + SIGTERM, {}, {}}));
    EXPECT_EQ(nodeAt(page()), pageBefore);
    EXPECT_FALSE(QFile::exists(artistReportPath(page())));
    EXPECT_EQ(test::entriesOf(folders.profile()),
              (QStringList{QStringLiteral("mp3dir.dat"), QStringLiteral("mp3s.txt.lock")}));
    EXPECT_EQ(nodeAt(folders.settingsFile()), settingsBefore);
}

// The progress line says that the run waits, and is erased at the end.
TEST_F(ListModeRunTest, ShowsTheWaitForAnotherRunOnTheProgressLine) {
    holdTheLock();
    int line[2];
    ASSERT_EQ(pipe2(line, O_NONBLOCK), 0);
    QByteArray shown;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        char block[256];
        for (ssize_t count; (count = read(line[0], block, sizeof block)) > 0;) {
            shown.append(block, count);
        }
        if (shown.contains("waiting for another Melorack's list")) {
            otherRun.reset();  // the other run ends
        }
    });
    reader.start(10);
    termination.listen();
    ListModeRun run(values(false), termination, clock, line[1]);
    const ListOutcome outcome = run.run();
    reader.stop();
    char block[256];
    for (ssize_t count; (count = read(line[0], block, sizeof block)) > 0;) {
        shown.append(block, count);
    }
    close(line[0]);
    close(line[1]);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(shown.startsWith("\r\x1b[Kmelorack: waiting for another Melorack's list"))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\r\x1b[K")) << shown.toStdString();
    EXPECT_TRUE(readFile(page()).contains(" 3  total songs<br>\r\n"));
}

}  // namespace
}  // namespace melorack
