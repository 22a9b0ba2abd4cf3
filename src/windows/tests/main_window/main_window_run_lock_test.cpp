// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run lock, mp3s.txt.lock: anything planted at its name, files left by
// instances that are gone, a lock that cannot be made, and the time a run
// waits for another instance's.
#include "case_name.h"
#include "file_faults.h"
#include "main_window_test.h"

#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace melorack::test {
namespace {

class RunLockTest : public MainWindowTest {
protected:
    QString lock() const { return folders.listingFile() + ".lock"; }

    void writeEarlierFiles() const {
        makeSongs({"a.mp3"});
        writeFile(folders.listingFile(), "the previous listing\r\n");
        writeFile(report(), "the previous page\r\n");
    }

    void expectEarlierFiles() const {
        EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
        EXPECT_EQ(readFile(report()), "the previous page\r\n");
        EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    }
};

struct PlantedCase : NamedCase {
    // Plants a node at `path`; false where it cannot be made here.
    bool (*plant)(const QString& path);
};

class PlantedAtTheLock : public RunLockTest, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedAtTheLock, IsRefusedUntouchedAndTheRunFails) {
    writeEarlierFiles();
    if (!GetParam().plant(lock())) {
        GTEST_SKIP() << deviceSkipMessage;
    }
    const QString before = nodeAt(lock());
    openWindow();

    clickCreateList();  // a FIFO opened here would wait for good

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(platform.messages.shown[0].text,
              "Could not take the run lock\n" + lock() + "\n\nNot a regular file");
    EXPECT_EQ(nodeAt(lock()), before);
    expectEarlierFiles();
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);
    EXPECT_EQ(window->windowTitle(), "Melorack");
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, PlantedAtTheLock,
    testing::Values(PlantedCase{"Fifo",
                                [](const QString& path) {
                                    makeFifo(path);
                                    return true;
                                }},
                    PlantedCase{"LinkToDevZero",
                                [](const QString& path) {
                                    makeLink("/dev/zero", path);
                                    return true;
                                }},
                    PlantedCase{"Device", [](const QString& path) { return makeNullDevice(path); }},
                    PlantedCase{"Socket",
                                [](const QString& path) {
                                    makeSocket(path);
                                    return true;
                                }},
                    PlantedCase{"Folder",
                                [](const QString& path) {
                                    writeFile(path + "/inside");
                                    return true;
                                }},
                    PlantedCase{"LinkToNothing",
                                [](const QString& path) {
                                    makeLink(path + ".gone", path);
                                    return true;
                                }}),
    caseName<PlantedCase>);

// The lines QLockFile writes for a process: its id, program, host, machine
// and boot.
QByteArray lockLines(qint64 pid, const QByteArray& program, const QByteArray& host) {
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

QByteArray thisHost() {
    return QSysInfo::machineHostName().toUtf8();
}

// A process that ran and is gone: its id names no process now.
qint64 deadProcess() {
    QProcess gone;
    gone.start("true", {});
    gone.waitForFinished();
    return gone.processId() > 0 ? gone.processId() : 999999;
}

struct LeftOverCase : NamedCase {
    // The lock file's bytes; `other` is a live process of another program.
    QByteArray (*lines)(const QProcess& other);
};

class LeftOverLockFile : public RunLockTest, public testing::WithParamInterface<LeftOverCase> {};

TEST_P(LeftOverLockFile, IsTakenOverAndTheRunCompletes) {
    writeEarlierFiles();
    QProcess other;
    other.start("sleep", {"60"});
    ASSERT_TRUE(other.waitForStarted());
    writeFile(lock(), GetParam().lines(other));
    openWindow();

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "))
        << platform.messages.shown[0].text.toStdString();
    EXPECT_EQ(readFile(folders.listingFile()), (music() + "/a.mp3\r\n").toUtf8());
    EXPECT_TRUE(readFile(report()).contains("\r\na<br>\r\n"));
    EXPECT_EQ(nodeAt(lock()), "nothing");
    other.kill();
    other.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftOverLockFile,
    testing::Values(LeftOverCase{"Empty", [](const QProcess&) { return QByteArray(); }},
                    LeftOverCase{"Garbage",
                                 [](const QProcess&) {
                                     return QByteArrayLiteral("\x01\xff garbage\n\n\n");
                                 }},
                    LeftOverCase{"DeadProcess",
                                 [](const QProcess&) {
                                     return lockLines(deadProcess(), "melorack_main_window_tests",
                                                      thisHost());
                                 }},
                    LeftOverCase{"LiveProcessOfAnotherProgram",
                                 [](const QProcess& other) {
                                     return lockLines(other.processId(), "sleep", thisHost());
                                 }},
                    LeftOverCase{"AnotherHost",
                                 [](const QProcess& other) {
                                     return lockLines(other.processId(),
                                                      "melorack_main_window_tests", "another-host");
                                 }}),
    caseName<LeftOverCase>);

// A profile folder whose file system has no inode left: the lock cannot be
// made, which fails the run and names the lock, with every file kept.
TEST_F(RunLockTest, LockThatCannotBeMadeFailsTheRun) {
    writeEarlierFiles();
    const QByteArray settingsBefore = readFile(settingsFile());
    const SmallTmpfs disk(folders.profile(), "size=1m,nr_inodes=64");
    if (!disk.isMounted()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    writeFile(settingsFile(), settingsBefore);
    writeFile(folders.listingFile(), "the previous listing\r\n");
    ASSERT_TRUE(disk.fillInodes());
    openWindow();
    platform.messages.shown.clear();  // the start-up save fails the same way

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 2);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("Could not save the settings\n"));
    EXPECT_EQ(platform.messages.shown[1].text,
              "Could not take the run lock\n" + lock() + "\n\nNo space left on device");
    expectEarlierFiles();
    EXPECT_EQ(readFile(settingsFile()), settingsBefore);
}

// The time a run takes counts from the moment it holds its lock: the clock is
// first read once the other instance has let its lock go.
TEST_F(RunLockTest, ElapsedTimeCountsFromTheLock) {
    writeEarlierFiles();
    QLockFile otherInstance(lock());
    ASSERT_TRUE(otherInstance.lock());
    bool otherHolds = true;
    QList<bool> heldAtReadings;
    platform.clock.onRead = [&] { heldAtReadings.append(otherHolds); };
    platform.clock.readings = {100.0, 102.5};
    openWindow();
    QSignalSpy ended(window.get(), &MainWindow::runEnded);
    clickCreateListWithoutWaiting();
    QTest::qWait(300);  // the other instance's run goes on meanwhile
    otherHolds = false;
    otherInstance.unlock();
    ASSERT_TRUE(ended.wait(30000));

    EXPECT_EQ(heldAtReadings, QList<bool>({false, false}));
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text, "MP3 list completed in 2.5 seconds.");
}

}  // namespace
}  // namespace melorack::test
