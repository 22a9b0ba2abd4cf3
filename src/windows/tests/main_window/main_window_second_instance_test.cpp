// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two instances of the program on one profile folder: a run waits for the
// other's to end, and neither spoils the other's files.
#include "file_faults.h"
#include "main_window_captions.h"
#include "main_window_test.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>

namespace melorack::test {
namespace {

// The lock stands beside the listing, so instances that share a profile folder compete for it and
// those with separate folders do not.
QString lockPath(const TestFolders& folders) {
    return folders.listingFile() + ".lock";
}

// The other instance, a child process in the role given
// (second_instance_child.cpp); `profile`, when given, is its profile folder
// instead of the test's.
QProcess* startChild(const QString& role, const QStringList& arguments,
                     const QString& profile = {}) {
    // Has no parent, so the caller must delete it. It is returned without waiting for the child to
    // start.
    auto* child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!profile.isEmpty()) {
        // USERPROFILE decides the child's profile folder. Without this the child inherits the
        // test's own value and shares its folder.
        environment.insert("USERPROFILE", profile);
    }
    child->setProcessEnvironment(environment);
    // What the child prints goes to the test's own output, where a failure can be read.
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(MELORACK_SECOND_INSTANCE_CHILD, QStringList{role} + arguments);
    return child;
}

class SecondInstance : public MainWindowTest {
protected:
    // The exact bytes a run over makeLibrary()'s folder must write. Song 7 gives
    // <folder>/0007/Artist 0007 - Song.mp3 and a line break. Four digits keep the order by name
    // equal to the order by number up to 9999.
    QByteArray listingOf(const QString& folder, int songs) const {
        QByteArray listing;
        for (int i = 0; i < songs; ++i) {
            // One arg() call fills both places marked %1. It is applied before the folder is put
            // in front, so a percent sign in the folder's path is left alone.
            listing += (folder + QString("/%1/Artist %1 - Song.mp3\r\n").arg(i, 4, 10, QChar('0')))
                           .toUtf8();
        }
        return listing;
    }

    // Must build the same names as listingOf(), or the comparisons of the listings fail.
    void makeLibrary(const QString& folder, int songs) const {
        for (int i = 0; i < songs; ++i) {
            writeFile(folder + QString("/%1/Artist %1 - Song.mp3").arg(i, 4, 10, QChar('0')));
        }
    }

    void expectPageOf(const QString& page, int songs) const {
        const QByteArray bytes = readFile(page);
        EXPECT_TRUE(bytes.contains("\r\n " + QByteArray::number(songs) + "  total songs<br>\r\n"));
        // Each song has one such line ending, and the heading, the total and the empty line add
        // three: 3000 songs give 3003.
        EXPECT_EQ(bytes.count("<br>\r\n"), songs + 3) << page.toStdString();
        EXPECT_TRUE(bytes.endsWith("Song<br>\r\n</body></html>\r\n"));
    }
};

// Waits for two child instances and expects each to have ended well.
void expectBothSucceed(QProcess* one, QProcess* two) {
    // Both children are already running, so waiting for them in turn does not hold the second one
    // up.
    for (QProcess* child : {one, two}) {
        EXPECT_TRUE(child->waitForFinished(60000));
        // Checked along with the exit code, which means nothing after a crash.
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0);
        // Both pointers are dead after the call, so a test must not use them again.
        delete child;
    }
}

TEST_F(SecondInstance, RunWaitsForTheOtherInstancesLockAndThenRuns) {
    makeSongs({"a.mp3"});
    writeFile(report(), "previous page\r\n");
    // A lock held by the test process stands in for the other instance: the run meets a lock file
    // whose owner is alive.
    QLockFile otherInstance(lockPath(folders));
    ASSERT_TRUE(otherInstance.lock());
    openWindow();
    // Set up before the click, so that no end of the run can be missed.
    QSignalSpy ended(window.get(), &MainWindow::runEnded);
    clickCreateListWithoutWaiting();

    QTest::qWait(300);  // the other instance's run goes on meanwhile
    // Still waiting after 300 ms: no end, no message and the old page untouched.
    EXPECT_TRUE(ended.isEmpty());
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(button(names::cmdList).text(), captions::pleaseWait);
    EXPECT_EQ(window->windowTitle(), "Melorack — waiting for another Melorack's list");
    EXPECT_EQ(readFile(report()), "previous page\r\n");

    otherInstance.unlock();
    ASSERT_TRUE(ended.wait(10000));
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "));
    EXPECT_TRUE(readFile(report()).contains("\r\na<br>\r\n"));
    // The run removes the lock it took, so the next instance need not wait.
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
}

TEST_F(SecondInstance, ClosingWhileWaitingForTheLockEndsAtOnce) {
    makeSongs({"a.mp3"});
    writeFile(report(), "previous page\r\n");
    writeFile(folders.listingFile(), "the previous listing\r\n");
    QLockFile otherInstance(lockPath(folders));
    ASSERT_TRUE(otherInstance.lock());
    openWindow();
    clickCreateListWithoutWaiting();
    QTest::qWait(100);
    // The lock is still held here and is not released before the checks, so the run can end only
    // by giving up its wait.
    window->close();

    EXPECT_FALSE(window->isVisible());
    waitForStoppedRun();
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    // The old page and listing must both be intact, as a run may write neither before it has the
    // lock.
    EXPECT_EQ(readFile(report()), "previous page\r\n");
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
}

TEST_F(SecondInstance, LockOfAKilledInstanceIsTakenOver) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    QProcess* holder = startChild("hold-lock", {lockPath(folders)});
    // Gives the child up to 100 times 50 ms, about five seconds, to create the lock.
    for (int i = 0; i < 100 && !QFile::exists(lockPath(folders)); ++i) {
        QTest::qWait(50);
    }
    ASSERT_TRUE(QFile::exists(lockPath(folders)));
    ::kill(static_cast<pid_t>(holder->processId()), SIGKILL);
    // Collects the dead child. Until then its process id would still exist, and the lock would
    // look as if its owner were alive.
    holder->waitForFinished();
    delete holder;
    ASSERT_TRUE(QFile::exists(lockPath(folders)));  // left behind by the killed instance

    openWindow();
    clickCreateList();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "));
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
}

// Both children share the test's profile folder, and so its lock and its listing, while each
// writes a page of its own.
TEST_F(SecondInstance, TwoProcessesRunAtOnceAndBothPagesComeOutRight) {
    const QString first = folders.path("first");
    const QString second = folders.path("second");
    // The two sizes differ, so a page or listing with the other run's songs cannot pass for the
    // right one.
    makeLibrary(first, 3000);
    makeLibrary(second, 2000);
    const QString firstPage = folders.path("out/first.html");
    const QString secondPage = folders.path("out/second.html");
    writeFile(folders.path("out/.keep"));

    QProcess* one = startChild("run", {first, firstPage});
    QProcess* two = startChild("run", {second, secondPage});
    expectBothSucceed(one, two);

    expectPageOf(firstPage, 3000);
    expectPageOf(secondPage, 2000);
    const QByteArray listing = readFile(folders.listingFile());
    // There is one listing for both runs, and either may be the last to write it. A mixture of the
    // two matches neither side.
    EXPECT_TRUE(listing == listingOf(first, 3000) || listing == listingOf(second, 2000));
    // The current directory must stay empty: no run leaves a file there.
    EXPECT_EQ(QDir(folders.work()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFile::exists(lockPath(folders)));
}

// Two instances with profile folders of their own, started from one current
// directory, keep their body files apart: both pages come out whole.
TEST_F(SecondInstance, TwoProfileFoldersShareACurrentDirectory) {
    const QString first = folders.path("first");
    const QString second = folders.path("second");
    makeLibrary(first, 3000);
    makeLibrary(second, 3000);
    const QString firstPage = folders.path("out/first.html");
    const QString secondPage = folders.path("out/second.html");
    writeFile(folders.path("out/.keep"));
    // Separate profile folders mean separate locks, so neither run waits for the other and the two
    // can overlap.
    const QString firstProfile = folders.path("profile-one");
    const QString secondProfile = folders.path("profile-two");
    QDir().mkpath(firstProfile);
    QDir().mkpath(secondProfile);

    QProcess* one = startChild("run", {first, firstPage}, firstProfile);
    QProcess* two = startChild("run", {second, secondPage}, secondProfile);
    expectBothSucceed(one, two);

    expectPageOf(firstPage, 3000);
    expectPageOf(secondPage, 3000);
    // Both libraries have 3000 songs, so the counts in the pages cannot tell them apart. The
    // listings can, as their paths start with different folders.
    EXPECT_EQ(readFile(firstProfile + "/mp3s.txt"), listingOf(first, 3000));
    EXPECT_EQ(readFile(secondProfile + "/mp3s.txt"), listingOf(second, 3000));
    EXPECT_EQ(entriesOf(folders.work()), QStringList());
    for (const QString& profile : {firstProfile, secondProfile}) {
        // The settings and the listing are all that is left in each profile, with no lock or body
        // file.
        EXPECT_EQ(entriesOf(profile), QStringList({"mp3dir.dat", "mp3s.txt"}));
    }
}

}  // namespace
}  // namespace melorack::test
