// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tells of a folder it could not list, or could list only in
// part: a folder that cannot be listed fails the run with a warning, and
// folders skipped below a listed one are named in the closing message.
#include "main_window_test.h"

#include "case_name.h"
#include "failing_fs.h"
#include "file_faults.h"
#include "main_window_captions.h"
#include "print_text.h"

#include <QDir>

#include <functional>

#include <sys/stat.h>

namespace melorack::test {
namespace {

struct UnlistableCase : NamedCase {
    std::function<QString(const TestFolders&)> folder;  // makes it; the text typed
    std::function<QString(const QString& typed)> message;
};

class UnlistableFolderRun : public MainWindowTest,
                            public testing::WithParamInterface<UnlistableCase> {};

TEST_P(UnlistableFolderRun, WarnsAndLeavesTheWindowAndTheFilesAsTheyWere) {
    makeSongs({"A - a.mp3", "B - b.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    clickCreateList();
    const QByteArray listing = readFile(folders.listingFile());
    const QByteArray page = readFile(report());
    ASSERT_EQ(listedSongs(), QStringList({"A - a", "B - b"}));
    platform.messages.shown.clear();
    const QString typed = GetParam().folder(folders);
    box(names::txtFrom).setText(typed);

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text, GetParam().message(typed));
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_EQ(readFile(settingsFile()), settingsBytes(typed, report(), "Ann"));
    EXPECT_EQ(readFile(folders.listingFile()), listing);
    EXPECT_EQ(readFile(report()), page);
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    EXPECT_EQ(listedSongs(), QStringList({"A - a", "B - b"}));
    EXPECT_EQ(box(names::txtCount).text(), "2");
    EXPECT_EQ(inputControlsEnabled(), std::vector<bool>(7, true));
    EXPECT_EQ(button(names::cmdList).text(), captions::createMp3List);
    EXPECT_EQ(window->windowTitle(), "Melorack");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnlistableFolderRun,
    testing::Values(UnlistableCase{"Missing",
                                   [](const TestFolders& f) { return f.path("unplugged/Music"); },
                                   [](const QString& typed) {
                                       return "Could not list the folder\n" + typed +
                                              "\n\nNo such file or directory";
                                   }},
                    UnlistableCase{"AFile",
                                   [](const TestFolders& f) {
                                       writeFile(f.path("notes.txt"));
                                       return f.path("notes.txt");
                                   },
                                   [](const QString& typed) {
                                       return "Could not list the folder\n" + typed +
                                              "\n\nNot a directory";
                                   }},
                    UnlistableCase{"EmptyBox", [](const TestFolders&) { return QString(); },
                                   [](const QString&) {
                                       return QString(
                                           "Could not list the folder in Create List From\n\nThe "
                                           "box is empty.");
                                   }}),
    caseName<UnlistableCase>);

// An empty Save List To box is named, as an empty Create List From box is,
// and the run writes nothing.
TEST_F(MainWindowTest, WithAnEmptySaveListToBoxNamesTheBoxAndWritesNothing) {
    makeSongs({"a.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    openWindow();
    box(names::txtTo).setText(QString());
    const QStringList workBefore = entriesOf(folders.work());

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(platform.messages.shown[0].text,
              "Could not write the song list in Save List To\n\nThe box is empty.");
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
    EXPECT_EQ(entriesOf(folders.work()), workBefore);
    EXPECT_TRUE(listedSongs().isEmpty());
}

class UnreadFoldersRun : public MainWindowTest {};

// A link to a folder is followed. One that leads nowhere (a share that is not
// mounted, a cover gone, a link to itself) is no folder and goes unsaid,
// unless it bears a song's name: that one is named, as a link, below the
// closing sentence.
TEST_F(UnreadFoldersRun, LinksToFoldersAreListedAndDanglingSongLinksNamed) {
    makeSongs({"a.mp3"});
    writeFile(folders.path("disk2/Album/e.mp3"));
    makeLink(folders.path("disk2"), music() + "/Disk 2");
    makeLink(folders.path("nowhere/nas"), music() + "/NAS");
    makeLink(folders.path("nowhere/cover.jpg"), music() + "/cover.jpg");
    makeLink("Self", music() + "/Self");
    makeLink(folders.path("nowhere/gone.mp3"), music() + "/gone.mp3");
    writeFile(report() + ".keep");
    platform.clock.readings = {100.0, 100.5};
    openWindow();

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text,
              "MP3 list completed in 0.5 seconds.\n\n1 link could not be listed: " + music() +
                  "/gone.mp3 (No such file or directory)");
    EXPECT_EQ(listedSongs(), QStringList({"a", "e"}));
    EXPECT_EQ(readFile(folders.listingFile()),
              (music() + "/a.mp3\r\n" + music() + "/Disk 2/Album/e.mp3\r\n").toUtf8());
}

// A folder that fails to be read as on a broken disk is named like one that
// may not be read.
TEST_F(UnreadFoldersRun, FolderWithAnInputOutputErrorIsNamed) {
    writeFile(folders.path("library/a.mp3"));
    writeFile(folders.path("library/EIO/b.mp3"));
    const FailingFileSystem share(folders.path("library"), folders.path("share"));
    if (!share.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    writeFile(report() + ".keep");
    platform.clock.readings = {100.0, 100.5};
    openWindow();
    box(names::txtFrom).setText(folders.path("share"));

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text,
              "MP3 list completed in 0.5 seconds.\n\n1 folder could not be read: " +
                  folders.path("share") + "/EIO (Input/output error)");
    EXPECT_EQ(listedSongs(), QStringList({"a"}));
}

// An error after which the walk cannot go on fails the run: what it listed is
// not the whole folder.
TEST_F(UnreadFoldersRun, ErrorThatStopsTheWalkFailsTheRunAndKeepsTheFiles) {
    writeFile(folders.path("library/a.mp3"));
    writeFile(folders.path("library/b/ENOMEM when read/c.mp3"));
    writeFile(folders.path("library/z/d.mp3"));
    const FailingFileSystem share(folders.path("library"), folders.path("share"));
    if (!share.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(report(), "the previous page\r\n");
    openWindow();
    box(names::txtFrom).setText(folders.path("share"));

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text, "Could not list the folder\n" +
                                                   folders.path("share") +
                                                   "/b/ENOMEM when read\n\nCannot allocate memory");
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_EQ(readFile(report()), "the previous page\r\n");
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    EXPECT_EQ(listedSongs(), QStringList());
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);
}

struct LockedCase : NamedCase {
    QStringList locked;  // folders below the music folder its user may not read
    QString note;        // the closing message's second paragraph, MUSIC for the folder
};

class LockedFoldersRun : public testing::TestWithParam<LockedCase> {};

// The folders are locked by the user who lists them (root may read every
// folder): the run in the window of a process of that user.
TEST_P(LockedFoldersRun, AreSkippedAndNamedBelowTheClosingSentence) {
    const std::optional<QString> outcome = runAsOtherUser([this] {
        TestFolders folders;
        const QString music = folders.path("music");
        writeFile(music + "/a.mp3");
        writeFile(music + "/open/b.mp3");
        for (const QString& locked : GetParam().locked) {
            writeFile(music + '/' + locked + "/secret.mp3");
            chmod(QFile::encodeName(music + '/' + locked).constData(), 0);
        }
        writeFile(folders.path("out/mp3s.html.keep"));
        writeSettings(folders, music, folders.path("out/mp3s.html"), "Ann");
        FakePlatform platform;
        platform.clock.readings = {100.0, 100.5};
        QString shownAndListed;
        {
            MainWindow window(platform.services);
            window.show();
            clickCreateList(window);
            for (const FakeMessageBox::Shown& shown : platform.messages.shown) {
                shownAndListed += shown.text + "\n--\n";
            }
            shownAndListed += QString::fromUtf8(readFile(folders.listingFile()));
        }
        for (const QString& locked : GetParam().locked) {
            chmod(QFile::encodeName(music + '/' + locked).constData(), 0755);
        }
        return shownAndListed.replace(music, "MUSIC");
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the unreadable "
                        "folder check is skipped";
    }
    EXPECT_EQ(*outcome, "MP3 list completed in 0.5 seconds.\n\n" + GetParam().note +
                            "\n--\nMUSIC/a.mp3\r\nMUSIC/open/b.mp3\r\n");
}

// The top folder locked by the user who lists it fails the run with a
// warning; the earlier page and listing stay.
TEST(LockedTopFolderRun, WarnsAndKeepsTheFiles) {
    const std::optional<QString> outcome = runAsOtherUser([] {
        TestFolders folders;
        const QString music = folders.path("music");
        writeFile(music + "/a.mp3");
        chmod(QFile::encodeName(music).constData(), 0);
        writeFile(folders.path("out/mp3s.html"), "the previous page\r\n");
        writeFile(folders.listingFile(), "the previous listing\r\n");
        writeSettings(folders, music, folders.path("out/mp3s.html"), "Ann");
        FakePlatform platform;
        QString shownAndKept;
        {
            MainWindow window(platform.services);
            window.show();
            clickCreateList(window);
            for (const FakeMessageBox::Shown& shown : platform.messages.shown) {
                shownAndKept += shown.text + "\n--\n";
            }
            shownAndKept += QString::fromUtf8(readFile(folders.path("out/mp3s.html")) +
                                              readFile(folders.listingFile()));
        }
        chmod(QFile::encodeName(music).constData(), 0755);
        return shownAndKept.replace(music, "MUSIC");
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the unreadable "
                        "folder check is skipped";
    }
    EXPECT_EQ(*outcome,
              "Could not list the folder\nMUSIC\n\nPermission denied\n--\n"
              "the previous page\r\nthe previous listing\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LockedFoldersRun,
    testing::Values(
        LockedCase{
            "One", {"locked"}, "1 folder could not be read: MUSIC/locked (Permission denied)"},
        LockedCase{"Three",
                   {"z locked", "open/deeper locked", "b locked"},
                   "3 folders could not be read; the first: MUSIC/b locked (Permission denied)"}),
    caseName<LockedCase>);

}  // namespace
}  // namespace melorack::test
