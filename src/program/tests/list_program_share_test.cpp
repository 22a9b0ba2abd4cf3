// The real program with --list over a music library on a slow share: a
// termination signal in the middle of the run, the progress line on a
// terminal, silence in a pipe, the wait for another instance's run, and a
// signal once the pages are in place.
#include "list_program_fixture.h"

#include "run_lock.h"

#include "print_text.h"
#include "settings_file.h"
#include "slow_share.h"
#include "slow_sync_fs.h"

#include <QDeadlineTimer>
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

INSTANTIATE_TEST_SUITE_P(Signals, SignalMidRun, testing::Values(SIGINT, SIGTERM, SIGHUP),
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

}  // namespace
}  // namespace melorack::test
