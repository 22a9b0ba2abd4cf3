// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Closing the main window while a run's message is up, and while a run's new
// files go to a slow disk.
#include "case_name.h"
#include "file_faults.h"
#include "main_window_test.h"
#include "slow_sync_fs.h"

#include <QDir>

namespace melorack::test {
namespace {

struct MessageCase : NamedCase {
    // Makes the run end in the message to be answered.
    void (*prepare)(const TestFolders& folders, const QString& report);
    bool runCompletes;
};

class CloseAtARunMessage : public MainWindowTest,
                           public testing::WithParamInterface<MessageCase> {};

TEST_P(CloseAtARunMessage, WaitsForTheAnswerAndThenCloses) {
    makeSongs({"a.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(report(), "the previous page\r\n");
    GetParam().prepare(folders, report());
    openWindow();
    box(names::txtFrom).setText(music());
    box(names::txtTo).setText(report());
    const qsizetype before = platform.messages.shown.size();
    bool shownAfterTheClose = false;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        window->close();
        shownAfterTheClose = window->isVisible();
    };
    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), before + 1);
    EXPECT_TRUE(shownAfterTheClose) << "the window went while its message was up";
    EXPECT_FALSE(window->isVisible()) << "the close was dropped";
    waitForStoppedRun();
    if (GetParam().runCompletes) {
        EXPECT_TRUE(platform.messages.shown.last().text.startsWith("MP3 list completed in "));
        EXPECT_EQ(readFile(folders.listingFile()), (music() + "/a.mp3\r\n").toUtf8());
        EXPECT_TRUE(readFile(report()).contains("\r\na<br>\r\n"));
    } else {
        EXPECT_EQ(platform.messages.shown.last().icon, MessageBox::Icon::Warning);
        EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    }
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    EXPECT_FALSE(QFile::exists(folders.listingFile() + ".lock"));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CloseAtARunMessage,
    testing::Values(MessageCase{"Completed", [](const TestFolders&, const QString&) {}, true},
                    MessageCase{"FailedRun",
                                [](const TestFolders&, const QString& report) {
                                    QFile::remove(report);
                                    QDir().mkpath(report);  // the page cannot take a folder's place
                                },
                                false},
                    // The settings cannot be saved as the run starts: the close then
                    // ends the run before it has begun.
                    MessageCase{"SettingsAtTheStart",
                                [](const TestFolders& folders, const QString&) {
                                    QFile::remove(folders.settingsFile());
                                    QDir().mkpath(folders.settingsFile());
                                },
                                false}),
    caseName<MessageCase>);

// With every sync of the profile folder's files slow, a close while the new
// listing goes to the disk takes the window away at once; the run winds down
// once that sync returns, and leaves the old page and listing.
TEST_F(MainWindowTest, CloseWhileTheNewFilesGoToASlowDiskKeepsTheOldOnes) {
    const SlowSyncFs disk(folders.profile(), 1500);
    if (!disk.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    const QString page = folders.profile() + "/mp3s.html";
    writeSettings(folders, music(), page, "Ann");
    makeSongs({"a.mp3", "b.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(page, "the previous page\r\n");
    openWindow();
    clickCreateListWithoutWaiting();

    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.hasLogged("sync begins /mp3s.txt"); }, 30000));
    window->close();

    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(disk.hasLogged("sync ends /mp3s.txt")) << "the close waited for the disk";
    waitForStoppedRun();
    EXPECT_TRUE(disk.hasLogged("sync ends /mp3s.txt"));
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(readFile(page), "the previous page\r\n");
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.html", "mp3s.txt"}));
}

}  // namespace
}  // namespace melorack::test
