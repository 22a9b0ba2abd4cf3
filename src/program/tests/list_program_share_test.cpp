// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program with --list over a music library on a slow share: a
// termination signal in the middle of the run, the progress line on a
// terminal, silence in a pipe, the wait for another instance's run, and a
// signal once the pages are in place, the leftovers of a killed run, a
// narrow terminal and a wall clock stepped back.
#include "list_program_fixture.h"

#include "run_lock.h"

#include "print_text.h"
#include "settings_file.h"
#include "slow_share.h"
#include "slow_sync_fs.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <memory>

#include <signal.h>

namespace melorack::test {
namespace {

constexpr int artists = 800;
constexpr int songsAnArtist = 2;
constexpr int songs = artists * songsAnArtist;
constexpr int shareDelayMs = 3;  // each request; a run takes seconds

// The new listing a run writes beside the listing before it takes its place.
const QRegularExpression newListing(QStringLiteral("^mp3s\\.txt\\.[A-Za-z0-9]{6}$"));

class ListOnShare : public ListProgramTest {
protected:
    void SetUp() override {
        for (int artist = 0; artist < artists; ++artist) {
            for (int song = 0; song < songsAnArtist; ++song) {
                writeFile(library() + QStringLiteral("/Artist %1/Artist %1 - Song %2.mp3")
                                          .arg(artist, 4, 10, QLatin1Char('0'))
                                          .arg(song));
            }
        }
        if (!SlowShare::fuseAvailable()) {
            GTEST_SKIP() << slowShareSkipMessage;
        }
        share = std::make_unique<SlowShare>(library(), shareFolder(), shareDelayMs);
        ASSERT_TRUE(share->isMounted()) << "the slow share did not mount";
        QDir().mkpath(folders.path(QStringLiteral("out")));
        writeFile(page(), "the previous page\r\n");
        writeFile(folders.listingFile(), "the previous listing\r\n");
        writeSettings(folders, shareFolder(), page(), QStringLiteral("Ann"));
    }

    QString library() const { return folders.path(QStringLiteral("library")); }
    QString shareFolder() const { return folders.path(QStringLiteral("share")); }

    // Waits until the run holds its lock and walks: its body file is there.
    bool runUnderWay() const {
        const QDeadlineTimer deadline(60000);
        while (!QFile::exists(folders.bodyFile())) {
            if (!child.isRunning() || deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(2);
        }
        return true;
    }

    void expectEarlierFiles() const {
        EXPECT_EQ(readFile(page()), "the previous page\r\n");
        EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
        EXPECT_EQ(readFile(folders.settingsFile()),
                  settingsBytes(shareFolder(), page(), QStringLiteral("Ann")));
        EXPECT_EQ(entriesOf(folders.profile()),
                  (QStringList{QStringLiteral("mp3dir.dat"), QStringLiteral("mp3s.txt")}));
    }

    void expectNewPages() const {
        EXPECT_TRUE(
            readFile(page()).contains(" " + QByteArray::number(songs) + "  total songs<br>"));
        EXPECT_EQ(readFile(folders.listingFile()).count("\r\n"), songs);
    }

    std::unique_ptr<SlowShare> share;
};

class SignalMidRun : public ListOnShare, public testing::WithParamInterface<int> {};

// The run stops as a close of the window stops it: no file changed, no body
// file or lock left, nothing printed, and the status tells the signal.
// SIGQUIT (Ctrl-\) is taken as Ctrl-C is, with no core dump.
TEST_P(SignalMidRun, StopsTheRunWithEveryFileAsItWas) {
    startList({});
    ASSERT_TRUE(runUnderWay());
    child.sendSignal(GetParam());
    const Ended ended = child.finish();
    EXPECT_EQ(ended.exitStatus, 128 + GetParam());
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(ended.standardError, QByteArray());
    expectEarlierFiles();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalMidRun, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& tested) {
                             return std::string(sigabbrev_np(tested.param));
                         });

// Standard error a pipe, as under a timer: a run of seconds prints the
// closing message on standard output, and nothing at all on standard error.
TEST_F(ListOnShare, IsSilentOnStandardErrorWhenItIsNoTerminal) {
    const Ended ended = runList({});
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(ended.standardOutput.startsWith("MP3 list completed in "));
    EXPECT_EQ(ended.standardError, QByteArray());
    expectNewPages();
}

// On a terminal, one line of progress written over itself, erased before
// the closing message; standard output holds only the message.
TEST_F(ListOnShare, ShowsOneLineOfProgressOnATerminal) {
    TerminalProgram terminal(QStringLiteral(MELORACK_PROGRAM), {QStringLiteral("--list")},
                             noDisplayEnvironment(home(), folders.profile()), folders.work());
    ASSERT_TRUE(terminal.started());
    const Ended ended = terminal.finish();
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^MP3 list completed in [0-9.e-]+ seconds\\.\\n$"))
            .match(QString::fromUtf8(ended.standardOutput))
            .hasMatch())
        << ended.standardOutput.toStdString();
    const QByteArray shown = ended.standardError;
    const QByteArray clear = "\r\x1b[K";
    ASSERT_TRUE(shown.startsWith(clear)) << shown.toStdString();
    ASSERT_TRUE(shown.endsWith(clear)) << shown.toStdString();
    const QList<QByteArray> lines = shown.chopped(clear.size()).mid(clear.size()).split('\r');
    const QRegularExpression progress(
        QStringLiteral("^(\\x1b\\[K)?melorack: [0-9,]+ folders read, [0-9,]+ songs found$"));
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(progress.match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();
    }
    ASSERT_FALSE(lines.isEmpty());
    // Both counts go up: by the last line, folders have been read and songs found.
    EXPECT_FALSE(lines.constLast().contains("melorack: 0 folders read")) << shown.toStdString();
    EXPECT_FALSE(lines.constLast().contains(" 0 songs found")) << shown.toStdString();
    expectNewPages();
}

// Another instance's run holds the lock: the list waits and says so, and a
// signal still stops it, leaving the other run's lock as it is.
TEST_F(ListOnShare, WaitsForAnotherRunAndStillStopsOnASignal) {
    RunLock otherRun(folders.profile() + QStringLiteral("/mp3s.txt.lock"));
    std::atomic<bool> waiting{false};
    ASSERT_EQ(otherRun.acquire(std::stop_token(), waiting), RunLock::Outcome::Locked);
    const QString lockBefore = nodeAt(folders.profile() + QStringLiteral("/mp3s.txt.lock"));
    // The new listing the other run is writing.
    const QString othersListing = folders.profile() + QStringLiteral("/mp3s.txt.Zz9Yy8");
    writeFile(othersListing, "the other run's listing\r\n");
    TerminalProgram terminal(QStringLiteral(MELORACK_PROGRAM), {QStringLiteral("--list")},
                             noDisplayEnvironment(home(), folders.profile()), folders.work());
    ASSERT_TRUE(terminal.waitForTerminal("melorack: waiting for another Melorack's list"));
    terminal.sendSignal(SIGINT);
    const Ended ended = terminal.finish();
    EXPECT_EQ(ended.exitStatus, 128 + SIGINT);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_TRUE(ended.standardError.endsWith("\r\x1b[K")) << ended.standardError.toStdString();
    EXPECT_EQ(readFile(page()), "the previous page\r\n");
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_EQ(nodeAt(folders.profile() + QStringLiteral("/mp3s.txt.lock")), lockBefore);
    EXPECT_EQ(readFile(othersListing), "the other run's listing\r\n");
}

// The pages on a slow disk: a signal that comes once the song page is in
// place, while the artist page goes to the disk, changes nothing.
TEST_F(ListOnShare, AfterTheSongPageIsInPlaceASignalChangesNothing) {
    const SlowSyncFs disk(folders.path(QStringLiteral("out")), 1500);
    if (!disk.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    startList({QStringLiteral("--artists")});
    const QDeadlineTimer deadline(60000);
    while (!readFile(page()).contains("  total songs<br>") && child.isRunning() &&
           !deadline.hasExpired()) {
        QThread::msleep(2);
    }
    ASSERT_TRUE(child.isRunning());
    child.sendSignal(SIGTERM);
    const Ended ended = child.finish();
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(ended.standardOutput.contains("\nArtist list completed in "));
    expectNewPages();
    EXPECT_TRUE(readFile(artistPage()).contains(QByteArray::number(artists) + "  Artists"));
}

// A run killed by SIGKILL (the OOM killer's) leaves its new listing behind;
// the next run removes it once it holds the lock, and nothing else.
TEST_F(ListOnShare, TheNextRunRemovesTheListingThatAKilledRunLeft) {
    for (const char* name : {"/mp3s.txt.old", "/mp3s.txt.a8Zk3q7", "/mp3s.txt.a8Zk3"}) {
        writeFile(folders.profile() + QLatin1String(name), "not a run's\r\n");
    }
    const QStringList kept = entriesOf(folders.profile());
    startList({});
    const QDeadlineTimer deadline(60000);
    QString leftover;
    while (leftover.isEmpty() && child.isRunning() && !deadline.hasExpired()) {
        for (const QString& name : entriesOf(folders.profile())) {
            if (newListing.match(name).hasMatch()) {
                leftover = name;
            }
        }
        QThread::msleep(2);
    }
    ASSERT_FALSE(leftover.isEmpty());
    child.sendSignal(SIGKILL);
    EXPECT_EQ(child.finish().exitStatus, -1);
    ASSERT_TRUE(entriesOf(folders.profile()).contains(leftover));

    const Ended ended = runList({});
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_EQ(entriesOf(folders.profile()), kept);
    expectNewPages();
}

// In a terminal of 30 columns each progress line is cut to 29, so that none
// wraps onto a second row; the terminal made 20 wide meanwhile, the lines are
// cut to 19.
TEST_F(ListOnShare, CutsTheProgressLineToTheTerminalsWidth) {
    TerminalProgram terminal(QStringLiteral(MELORACK_PROGRAM), {QStringLiteral("--list")},
                             noDisplayEnvironment(home(), folders.profile()), folders.work(), 30);
    ASSERT_TRUE(terminal.waitForTerminal("folders read"));
    terminal.resize(20);
    const Ended ended = terminal.finish();
    EXPECT_EQ(ended.exitStatus, 0);
    QList<QByteArray> lines = ended.standardError.split('\r');
    ASSERT_GE(lines.size(), 3) << ended.standardError.toStdString();
    EXPECT_EQ(lines.takeFirst(), QByteArray());
    EXPECT_EQ(lines.takeLast(), "\x1b[K");
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.startsWith("\x1b[Kmelorack: ") &&
                    (line.size() == 3 + 29 || line.size() == 3 + 19))
            << line.toStdString();
    }
    EXPECT_EQ(lines.constFirst().size(), 3 + 29) << lines.constFirst().toStdString();
    EXPECT_EQ(lines.constLast().size(), 3 + 19) << lines.constLast().toStdString();
}

// The wall clock stepped back an hour in the middle of a run (summer time's
// end, an NTP step), for the program alone through libfaketime: the closing
// message tells the run's own time, no longer than the test saw it live,
// not the day less an hour that the wall clock's readings differ by.
TEST_F(ListOnShare, TimesTheRunOnAClockThatTheWallClockDoesNotMove) {
    const QString fakeTime = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
    if (!QFile::exists(fakeTime)) {
        GTEST_SKIP() << "Debian's libfaketime is not installed: the wall clock check is skipped";
    }
    const QString timeFile = folders.path(QStringLiteral("fake time"));
    writeFile(timeFile, "+0\n");
    QProcessEnvironment environment = noDisplayEnvironment(home(), folders.profile());
    environment.insert(QStringLiteral("LD_PRELOAD"), fakeTime);
    environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), timeFile);
    environment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    // The address sanitizer wants to be the first library; here it comes second.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    ChildProgram program(environment);
    QElapsedTimer lived;
    lived.start();
    program.start(QStringLiteral(MELORACK_PROGRAM), {QStringLiteral("--list")}, folders.work());
    const QDeadlineTimer deadline(60000);
    while (!entriesOf(folders.profile()).contains(QStringLiteral("mp3s_tmp.html")) &&
           program.isRunning() && !deadline.hasExpired()) {
        QThread::msleep(2);
    }
    ASSERT_TRUE(program.isRunning());
    writeFile(timeFile, "-3600\n");
    const Ended ended = program.finish();
    const double livedSeconds = static_cast<double>(lived.nsecsElapsed()) / 1e9;
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    const QRegularExpressionMatch message =
        QRegularExpression(QStringLiteral("^MP3 list completed in ([0-9.e-]+) seconds\\.\\n$"))
            .match(QString::fromUtf8(ended.standardOutput));
    ASSERT_TRUE(message.hasMatch()) << ended.standardOutput.toStdString();
    const double reported = message.captured(1).toDouble();
    EXPECT_GT(reported, 0.0);
    EXPECT_LE(reported, livedSeconds);
    expectNewPages();
}

}  // namespace
}  // namespace melorack::test
