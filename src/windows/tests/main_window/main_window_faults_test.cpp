// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files that cannot be written: a full disk, devices, planted links and FIFOs.
// Every case checks the bytes of every file afterwards.
#include "main_window_test.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "slow_sync_fs.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace melorack::test {
namespace {

// Puts a fault in the way of one of the files the program writes, then compares the warnings shown
// and the state of the disk with what was there before. The enumerators stand for those files, and
// pathOf() turns them into paths for the case tables, the set-up and the message checks alike.
// Faults, earlier files and snapshots have to be in place before the window opens, because opening
// it can already fail on the settings. startAndRun() therefore notes how many messages the opening
// gave, so that those of the run can be checked apart.
enum class File { Settings, Listing, Report, Body };

class MainWindowFaults : public MainWindowTest {
protected:
    // The switch has no default, so that a compiler can warn when a new enumerator is left out;
    // the empty path after it is only for values outside the enumeration.
    QString pathOf(File file) const {
        switch (file) {
            case File::Settings:
                return settingsFile();
            case File::Listing:
                return folders.listingFile();
            case File::Report:
                return report();
            case File::Body:
                return folders.bodyFile();
        }
        return {};
    }
    QString folderOf(File file) const { return QFileInfo(pathOf(file)).path(); }

    // Has to name the same values as writeEarlierFiles(), or the comparisons after a run would
    // fail for no fault of the program.
    QByteArray earlierSettings() const { return settingsBytes(music(), report(), "Ann"); }

    // The listing and the page hold text that no run would produce, so a replaced file cannot be
    // mistaken for a kept one.
    void writeEarlierFiles() const {
        writeSettings(folders, music(), report(), "Ann");
        writeFile(pathOf(File::Listing), "/old/listing.mp3\r\n");
        writeFile(report(), "previous page\r\n");
    }

    // Each message from `first` on is a warning that names the file in turn
    // and gives `reason`.
    void expectFailures(qsizetype first, const std::vector<File>& files, const QString& reason) {
        // Keeps the indexing below in range. A fatal failure here leaves only this helper, and the
        // calling test goes on.
        ASSERT_GE(platform.messages.shown.size(), first + static_cast<qsizetype>(files.size()));
        for (size_t i = 0; i < files.size(); ++i) {
            // With `first` at 1 and two files, messages 1 and 2 are checked. Messages after those
            // are not looked at, so callers check the total themselves.
            const FakeMessageBox::Shown& shown = platform.messages.shown[first + qsizetype(i)];
            // Every file is named by its full path.
            const QString path = pathOf(files[i]);
            EXPECT_EQ(shown.icon, MessageBox::Icon::Warning);
            EXPECT_TRUE(shown.text.contains(path)) << shown.text.toStdString();
            EXPECT_TRUE(shown.text.endsWith("\n\n" + reason)) << shown.text.toStdString();
        }
    }

    void startAndRun() {
        openWindow();
        // Taken between opening and running: messages below this index belong to the start, those
        // from it on to the run.
        startMessages = platform.messages.shown.size();
        clickCreateList();
    }

    // Stays 0 until startAndRun() sets it; tests that open the window themselves count from 0.
    qsizetype startMessages = 0;
};

// The two lists hold the files in the order their warnings are expected, first while the window
// opens and then during the run. An empty list means that no warning may come.
struct FullDiskCase : NamedCase {
    File onFullDisk;
    std::vector<File> failingAtStart;
    std::vector<File> failingInRun;
};

class FullDisk : public MainWindowFaults, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, KeepsEveryEarlierFileAndNamesTheFile) {
    const QString full = folderOf(GetParam().onFullDisk);
    // Mounted before any file is written into the folder, since a mount hides what lay there
    // before.
    const SmallTmpfs disk(full);
    if (!disk.isMounted()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    QDir::setCurrent(folders.work());  // into the file system mounted over it
    makeSongs({"a.mp3"});
    writeEarlierFiles();
    // The earlier files have to be written before this, while there is still room for them.
    ASSERT_TRUE(disk.fill());
    // Listed after the filling, so that whatever the filling left in the folder counts as being
    // there before the run.
    const QStringList earlierEntries = entriesOf(full);

    startAndRun();

    // Fatal, because the checks below use this count as the index of the run's first message.
    ASSERT_EQ(startMessages, GetParam().failingAtStart.size());
    // For Profile this is 1 + 2 = 3 messages, for ReportFolder 0 + 1 = 1.
    EXPECT_EQ(platform.messages.shown.size(),
              startMessages + static_cast<qsizetype>(GetParam().failingInRun.size()));
    expectFailures(0, GetParam().failingAtStart, "No space left on device");
    expectFailures(startMessages, GetParam().failingInRun, "No space left on device");
    EXPECT_EQ(readFile(settingsFile()), earlierSettings());
    // The listing takes the old one's place only after the page has.
    EXPECT_EQ(readFile(pathOf(File::Listing)), "/old/listing.mp3\r\n");
    EXPECT_EQ(readFile(report()), "previous page\r\n");
    // The failed run must not leave a partly written body file behind.
    EXPECT_EQ(nodeAt(pathOf(File::Body)), "nothing");
    EXPECT_EQ(entriesOf(full), earlierEntries);
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);  // no run has completed
}

// In the second case only the report's folder is full, so the settings and the body file are
// written without a warning and the page is the first to fail.
INSTANTIATE_TEST_SUITE_P(
    Folders, FullDisk,
    testing::Values(
        // The body file, beside the listing, is the first of the run's files to fail.
        FullDiskCase{"Profile", File::Settings, {File::Settings}, {File::Settings, File::Body}},
        FullDiskCase{"ReportFolder", File::Report, {}, {File::Report}}),
    caseName<FullDiskCase>);

// The file whose path leads to a null device, either because the device node is at that path or
// because a link there points to one.
struct DeviceCase : NamedCase {
    File namedAs;
    bool throughLink;
};

class DeviceNode : public MainWindowFaults, public testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceNode, StaysADeviceAndTheMessageSaysWhy) {
    const QString path = pathOf(GetParam().namedAs);
    const QString device = GetParam().throughLink ? folders.path("devices/null") : path;
    makeSongs({"a.mp3"});
    // The path has to be free, as neither a device node nor a link can be made over an existing
    // name.
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    QDir().mkpath(QFileInfo(device).path());
    if (!makeNullDevice(device)) {
        GTEST_SKIP() << deviceSkipMessage;
    }
    if (GetParam().throughLink) {
        makeLink(device, path);
    }
    // Both are recorded, because with a link the program could replace the link or change the
    // device behind it. Without a link the two paths are the same.
    const QString nodeBefore = nodeAt(path);
    const QString deviceBefore = nodeAt(device);
    const QStringList entriesBefore = entriesOf(QFileInfo(path).path());

    openWindow();
    // A settings file that is a device already gives its one warning when the window opens. The
    // report is only written by a run.
    if (GetParam().namedAs == File::Report) {
        clickCreateList();
    }

    EXPECT_EQ(platform.messages.shown.size(), 1);
    expectFailures(0, {GetParam().namedAs}, "Not a regular file");
    EXPECT_EQ(nodeAt(path), nodeBefore);
    EXPECT_EQ(nodeAt(device), deviceBefore);
    // 1,3 are the major and minor numbers of the null device on Linux. This makes sure that the
    // unchanged node was the device to begin with.
    EXPECT_TRUE(deviceBefore.startsWith("device 1,3 ")) << deviceBefore.toStdString();
    // A temporary file left beside the device would show here.
    EXPECT_EQ(entriesOf(QFileInfo(path).path()), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(Nodes, DeviceNode,
                         testing::Values(DeviceCase{"Report", File::Report, false},
                                         DeviceCase{"LinkAsReport", File::Report, true},
                                         DeviceCase{"LinkAsSettings", File::Settings, true}),
                         caseName<DeviceCase>);

// Puts something at `path` before the run and may keep a target for it in the folder `elsewhere`.
// The lambdas in the table capture nothing, which is what lets them convert to this plain function
// pointer.
struct PlantedCase : NamedCase {
    void (*plant)(const QString& path, const QString& elsewhere);
};

class PlantedAtTheBodyFile : public MainWindowFaults,
                             public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedAtTheBodyFile, IsLeftAloneAndTheRunFails) {
    const QString body = pathOf(File::Body);
    const QString elsewhere = folders.path("elsewhere");
    makeSongs({"a.mp3"});
    writeEarlierFiles();
    QDir().mkpath(elsewhere);
    GetParam().plant(body, elsewhere);
    const QString bodyBefore = nodeAt(body);
    const QStringList targetsBefore = entriesOf(elsewhere);
    // value(0) gives an empty name when the folder has no entries, as with LinkToNothing and Fifo,
    // where at(0) would be out of range.
    const QString targetBefore = nodeAt(elsewhere + '/' + targetsBefore.value(0));

    startAndRun();  // a FIFO opened for writing would wait here for good

    EXPECT_EQ(platform.messages.shown.size(), 1);
    // This is the system's text for EEXIST, which an exclusive create gives for a name already
    // taken, even by a link that points nowhere.
    expectFailures(0, {File::Body}, "File exists");
    EXPECT_EQ(nodeAt(body), bodyBefore);
    EXPECT_EQ(entriesOf(elsewhere), targetsBefore);
    EXPECT_EQ(nodeAt(elsewhere + '/' + targetsBefore.value(0)), targetBefore);
    EXPECT_EQ(readFile(report()), "previous page\r\n");
    EXPECT_EQ(readFile(settingsFile()), earlierSettings());
    EXPECT_EQ(readFile(pathOf(File::Listing)), "/old/listing.mp3\r\n");  // nothing written
    EXPECT_EQ(entriesOf(folderOf(File::Report)), QStringList({"mp3s.html"}));
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);  // no run has completed
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, PlantedAtTheBodyFile,
    testing::Values(PlantedCase{"LinkToNothing",
                                [](const QString& path, const QString& elsewhere) {
                                    // The target does not exist. A write that followed the link
                                    // would create it, and it would then appear among the entries
                                    // of `elsewhere`.
                                    makeLink(elsewhere + "/created", path);
                                }},
                    PlantedCase{"LinkToAFile",
                                [](const QString& path, const QString& elsewhere) {
                                    // The target is written first and compared after the run, so
                                    // truncating it through the link would be noticed.
                                    writeFile(elsewhere + "/precious", "precious\r\n");
                                    makeLink(elsewhere + "/precious", path);
                                }},
                    PlantedCase{"Fifo",
                                [](const QString& path, const QString&) { makeFifo(path); }}),
    caseName<PlantedCase>);

// A file system that fails to rename the new listing into place after the
// new page has taken the old one's: the message says the page is new and the
// listing the old one, and the window shows the page's songs.
TEST_F(MainWindowFaults, ListingThatCannotTakeItsPlaceAfterThePageIsNamed) {
    // Mounted over the profile folder before the earlier files are written, so that they lie on
    // it. The name is that of the listing, whose renaming into place is to fail.
    const SlowSyncFs disk(folders.profile(), 0, "mp3s.txt");
    if (!disk.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    makeSongs({"a.mp3"});
    writeEarlierFiles();

    startAndRun();

    // Exactly one message more than after the start, so the settings and the page were written
    // without a warning.
    ASSERT_EQ(platform.messages.shown.size(), startMessages + 1);
    const FakeMessageBox::Shown& shown = platform.messages.shown.last();
    EXPECT_EQ(shown.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(shown.text, "The song list " + report() +
                              " is new, but the listing file could not take the place of the old "
                              "one, which stays as it was:\n" +
                              folders.listingFile() + "\n\nInput/output error");
    EXPECT_TRUE(readFile(report()).contains("\r\n 1  total songs<br>\r\n<br>\r\na<br>\r\n"));
    EXPECT_EQ(readFile(folders.listingFile()), "/old/listing.mp3\r\n");
    EXPECT_EQ(readFile(settingsFile()), earlierSettings());
    // Unlike the runs above that fail before the page is replaced, this one fills the list and the
    // count, since the page on disk is already the new one.
    EXPECT_EQ(listedSongs(), QStringList({"a"}));
    EXPECT_EQ(box(names::txtCount).text(), "1");
    EXPECT_EQ(inputControlsEnabled(), allEnabled);  // Artist List summarises the new page
    // Neither the new listing that could not be renamed nor a body or lock file may stay behind.
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
}

}  // namespace
}  // namespace melorack::test
