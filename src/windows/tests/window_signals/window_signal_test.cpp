// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SIGTERM, SIGINT, SIGQUIT and SIGHUP to the program with its window, a real child
// process offscreen, at each moment that matters: the program ends as closing
// its windows would, without waiting for any answer, with status 128 + the
// signal's number, and every file is as such a close leaves it.
#include "case_name.h"
#include "child_program.h"
#include "file_faults.h"
#include "settings_file.h"
#include "slow_share.h"
#include "test_folders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <signal.h>

namespace melorack::test {
namespace {

enum class Pages { Old, New, NewWithArtists };

struct SignalCase : NamedCase {
    const char* state;  // of the child, see window_signal_child.cpp
    int signal;
    bool onShare;       // the library on a slow share, so that a run lasts
    Pages pages;        // as the signal leaves them
    QString savedName;  // the Name the settings file holds at the end
};

// The folders of a program with its window: the settings name a library of
// three songs (on a slow share, where a run is to last) and a page in the
// test's folder, whose earlier page and listing are there.
class WindowSignalTest : public testing::Test {
protected:
    void prepare(bool onShare) {
        QDir().mkpath(home());
        const QString songs = onShare ? folders.path("library") : music();
        for (const char* song : {"Ann - One.mp3", "a/Ann - Two.mp3", "b/Bob - Three.mp3"}) {
            writeFile(songs + '/' + QLatin1String(song));
        }
        if (onShare) {
            for (int folder = 0; folder < 400; ++folder) {
                QDir().mkpath(songs + QStringLiteral("/more/%1").arg(folder));
            }
            if (!SlowShare::fuseAvailable()) {
                GTEST_SKIP() << slowShareSkipMessage;
            }
            share = std::make_unique<SlowShare>(songs, music(), 3);
            ASSERT_TRUE(share->isMounted()) << "the slow share did not mount";
        }
        writeFile(page(), "the previous page\r\n");
        writeFile(folders.listingFile(), "the previous listing\r\n");
        writeSettings(folders, music(), page(), "Ann");
    }

    // Starts the child in `state`, sends it `signal` once it is there, and
    // waits for its end.
    Ended signalIn(const char* state, int signal) {
        QProcessEnvironment environment = noDisplayEnvironment(home(), folders.profile());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ChildProgram child(environment);
        child.start(QStringLiteral(MELORACK_WINDOW_SIGNAL_CHILD), {QString::fromLatin1(state)},
                    folders.work());
        if (!child.waitForLine("ready")) {
            ADD_FAILURE() << "the child did not reach the state " << state;
        }
        child.sendSignal(signal);
        return child.finish();
    }

    QString home() const { return folders.path("home"); }
    QString music() const { return folders.path("music"); }
    QString page() const { return folders.path("out/mp3s.html"); }
    QString artists() const { return folders.path("out/mp3s_artists.html"); }

    TestFolders folders;
    std::unique_ptr<SlowShare> share;
};

class WindowSignal : public WindowSignalTest, public testing::WithParamInterface<SignalCase> {
protected:
    void SetUp() override { prepare(GetParam().onShare); }
};

const QByteArray artistPage =
    "<html><head><title>\r\nAnn's MP3 Artist List\r\n</title></head><body>\r\n"
    "<table><tr><td>\r\n 2  Artists\r\n</td><td align=right>\r\n# of Songs\r\n"
    "</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
    "<tr><td>Ann</td><td align=right>2</td></tr>\r\n"
    "<tr><td>Bob</td><td align=right>1</td></tr>\r\n"
    "</table></body></html>\r\n";

TEST_P(WindowSignal, EndsTheProgramAsClosingItsWindowsWould) {
    const Ended ended = signalIn(GetParam().state, GetParam().signal);

    EXPECT_EQ(ended.exitStatus, 128 + GetParam().signal) << ended.standardError.toStdString();
    if (GetParam().pages == Pages::Old) {
        EXPECT_EQ(readFile(page()), "the previous page\r\n");
        EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    } else {
        EXPECT_TRUE(readFile(page()).contains(" 3  total songs<br>\r\n"));
        EXPECT_EQ(readFile(folders.listingFile()).count("\r\n"), 3);
    }
    if (GetParam().pages == Pages::NewWithArtists) {
        EXPECT_EQ(readFile(artists()), artistPage);
    } else {
        EXPECT_FALSE(QFileInfo::exists(artists()));
    }
    EXPECT_EQ(readFile(folders.settingsFile()),
              settingsBytes(music(), page(), GetParam().savedName));
    // No body file, no lock: the run's files went with it.
    EXPECT_EQ(entriesOf(folders.profile()),
              (QStringList{QStringLiteral("mp3dir.dat"), QStringLiteral("mp3s.txt")}));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WindowSignal,
    testing::Values(
        SignalCase{"IdleTerm", "idle", SIGTERM, false, Pages::Old, "Ann"},
        SignalCase{"IdleHup", "idle", SIGHUP, false, Pages::Old, "Ann"},
        SignalCase{"RunTerm", "run", SIGTERM, true, Pages::Old, "Ann"},
        SignalCase{"RunInt", "run", SIGINT, true, Pages::Old, "Ann"},
        SignalCase{"RunHup", "run", SIGHUP, true, Pages::Old, "Ann"},
        SignalCase{"RunQuit", "run", SIGQUIT, true, Pages::Old, "Ann"},
        // The folder picker's close saves nothing, the file picker's saves
        // the boxes.
        SignalCase{"FolderPickerInt", "folder-picker", SIGINT, false, Pages::Old, "Ann"},
        SignalCase{"FilePickerTerm", "file-picker", SIGTERM, false, Pages::Old, "Bob"},
        SignalCase{"ContextMenuTerm", "context-menu", SIGTERM, false, Pages::Old, "Ann"},
        SignalCase{"ClosingMessageHup", "closing-message", SIGHUP, false, Pages::New, "Ann"},
        SignalCase{"ClosingMessageTerm", "closing-message", SIGTERM, false, Pages::New, "Ann"},
        SignalCase{"ArtistWindowTerm", "artist-window", SIGTERM, false, Pages::NewWithArtists,
                   "Ann"},
        SignalCase{"ArtistWindowInt", "artist-window", SIGINT, false, Pages::NewWithArtists, "Ann"},
        SignalCase{"ArtistMessageHup", "artist-message", SIGHUP, false, Pages::NewWithArtists,
                   "Ann"}),
    caseName<SignalCase>);

// The artist window's close cannot write its page: its warning, which no one
// is waiting to answer, goes to standard error.
TEST_F(WindowSignalTest, TellsOnStandardErrorWhatNoBoxCanAskAnyMore) {
    prepare(false);
    QDir().mkpath(artists());  // a folder at the artist page's name
    const Ended ended = signalIn("artist-window", SIGTERM);
    EXPECT_EQ(ended.exitStatus, 128 + SIGTERM);
    EXPECT_TRUE(ended.standardError.contains("Could not write the artist list\n" +
                                             QFile::encodeName(artists()) + "\n\nIs a directory\n"))
        << ended.standardError.toStdString();
    EXPECT_TRUE(QFileInfo(artists()).isDir());
}

// The real program, idle: the status tells the signal, and the settings it
// wrote at start are whole.
TEST(ProgramSignal, EndsTheIdleProgramWithTheSignalsStatus) {
    TestFolders folders;
    QDir().mkpath(folders.path("home"));
    writeSettings(folders, "/m", "/p.html", "Ann");
    const QByteArray settings = readFile(folders.settingsFile());
    QProcessEnvironment environment = noDisplayEnvironment(folders.path("home"), folders.profile());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const int signal : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
        QFile::remove(folders.settingsFile());
        writeFile(folders.settingsFile(), settings);
        const QString before = nodeAt(folders.settingsFile());
        ChildProgram child(environment);
        child.start(QStringLiteral(MELORACK_PROGRAM), {}, folders.work());
        // The window writes its settings anew as it starts.
        const QDeadlineTimer deadline(60000);
        while (nodeAt(folders.settingsFile()) == before && child.isRunning() &&
               !deadline.hasExpired()) {
            QThread::msleep(5);
        }
        child.sendSignal(signal);
        const Ended ended = child.finish();
        EXPECT_EQ(ended.exitStatus, 128 + signal) << sigabbrev_np(signal);
        EXPECT_EQ(readFile(folders.settingsFile()), settings);
    }
}

}  // namespace
}  // namespace melorack::test
