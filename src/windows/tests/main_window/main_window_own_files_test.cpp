// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own files: the song list page may not be one of them, and a
// run writes nothing in the current directory, with its body file beside the
// listing or, where the profile folder cannot be written, in a folder of its
// own in the runtime folder.
#include "case_name.h"
#include "file_faults.h"
#include "main_window_test.h"

#include "locked_run.h"
#include "own_files.h"

#include <QDir>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {
namespace {

// Checks where a run may and may not write, by comparing folder entries and file contents before
// and after it. A clash case pairs one of the program's files with a way of spelling its path:
// `own` is called first and its result handed to `pagePath`, which may also create a link. The
// window must then refuse the page with a message that names both paths. The other tests expect
// the run to succeed from a current directory that cannot be written, and, called without the
// window as another user, with a profile folder that cannot be written.
struct ClashCase : NamedCase {
    // The page's path, made to name one of the program's files; `own` is
    // the file it names.
    QString (*pagePath)(const TestFolders& folders, const QString& own);
    const char* ownFile;  // what the message calls it
    QString (*own)(const TestFolders& folders);
};

QString settingsOf(const TestFolders& folders) {
    return folders.settingsFile();
}
QString listingOf(const TestFolders& folders) {
    return folders.listingFile();
}
QString bodyOf(const TestFolders& folders) {
    return folders.bodyFile();
}
// The lock's name is the listing's with .lock added, mp3s.txt.lock in the profile folder.
QString lockOf(const TestFolders& folders) {
    return folders.listingFile() + ".lock";
}

QString samePath(const TestFolders&, const QString& own) {
    return own;
}
// A different spelling of the same file: for the settings it ends in out/../profile/mp3dir.dat, so
// comparing the two paths as text would miss it. The folder out has to exist for the path to
// resolve.
QString throughDotDot(const TestFolders& folders, const QString& own) {
    return folders.path("out/../profile/") + QFileInfo(own).fileName();
}
// The target need not exist yet, which the lock case relies on.
QString throughALink(const TestFolders& folders, const QString& own) {
    makeLink(own, folders.path("out/page.html"));
    return folders.path("out/page.html");
}
// Needs the file to exist already. A hard link has no target to resolve, so only the identity of
// the file itself shows that both names are one.
QString throughAHardLink(const TestFolders& folders, const QString& own) {
    EXPECT_EQ(link(QFile::encodeName(own).constData(),
                   QFile::encodeName(folders.path("out/page.html")).constData()),
              0);
    return folders.path("out/page.html");
}
// Here the folder is the link while the last part of the path is an ordinary name, so looking at
// the page's own entry for a link would find none.
QString throughALinkedFolder(const TestFolders& folders, const QString& own) {
    makeLink(folders.profile(), folders.path("out/profile"));
    return folders.path("out/profile/") + QFileInfo(own).fileName();
}

class PageAtAnOwnFile : public MainWindowTest, public testing::WithParamInterface<ClashCase> {};

TEST_P(PageAtAnOwnFile, IsRefusedBeforeTheRun) {
    makeSongs({"a.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    // Makes sure the folder out is there before a link is placed in it.
    writeFile(folders.path("out/.keep"));
    const QString own = GetParam().own(folders);
    // Comes after the listing is written, since the hard link needs it to exist.
    const QString page = GetParam().pagePath(folders, own);
    const QString ownBefore = nodeAt(own);
    openWindow();
    box(names::txtTo).setText(page);

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    // The message gives the page as it was typed and then the file it turned out to be, so that
    // the user can see the clash even through a link.
    EXPECT_EQ(platform.messages.shown[0].text,
              "Could not write the song list\n" + page + "\n\nThis is Melorack's own " +
                  GetParam().ownFile + ", " + own + ": choose another file for the song list.");
    // The settings are saved as the run starts, before the page is refused.
    EXPECT_EQ(readFile(settingsFile()), settingsBytes(music(), page, "Ann"));
    // The settings file is left out because saving the new page path has just changed it, as
    // checked above.
    if (own != settingsFile()) {
        EXPECT_EQ(nodeAt(own), ownBefore);
    }
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    // No lock or body file stays behind, nor is one created through the page's path in the cases
    // that name them.
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
    EXPECT_TRUE(listedSongs().isEmpty());
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);
}

// The hard link is tried with the listing, which the test has written by then; the lock, which
// does not exist yet, is reached through a symbolic link.
INSTANTIATE_TEST_SUITE_P(
    Files, PageAtAnOwnFile,
    testing::Values(ClashCase{"Settings", samePath, "settings file", settingsOf},
                    ClashCase{"Listing", samePath, "listing file", listingOf},
                    ClashCase{"BodyFile", samePath, "temporary body file", bodyOf},
                    ClashCase{"RunLock", samePath, "run lock", lockOf},
                    ClashCase{"SettingsThroughDotDot", throughDotDot, "settings file", settingsOf},
                    ClashCase{"ListingThroughALink", throughALink, "listing file", listingOf},
                    ClashCase{"ListingThroughAHardLink", throughAHardLink, "listing file",
                              listingOf},
                    ClashCase{"LockThroughALinkToNothingYet", throughALink, "run lock", lockOf},
                    ClashCase{"SettingsThroughALinkedFolder", throughALinkedFolder, "settings file",
                              settingsOf}),
    caseName<ClashCase>);

struct CurrentFolderCase : NamedCase {
    // Makes the current directory one that cannot be written; its path.
    QString (*prepare)(const TestFolders& folders, std::unique_ptr<SmallTmpfs>& disk);
};

class CurrentFolder : public MainWindowTest,
                      public testing::WithParamInterface<CurrentFolderCase> {};

TEST_P(CurrentFolder, IsLeftAloneAndTheRunCompletes) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    // Held by the test rather than by the preparing function, so that the mounted folder lasts
    // through the run and the checks.
    std::unique_ptr<SmallTmpfs> disk;
    const QString current = GetParam().prepare(folders, disk);
    // An empty path is how the preparation reports that it could not set up its file system.
    if (current.isEmpty()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    // Has to follow the mount: a process already in the folder would stay in the one hidden
    // beneath it.
    ASSERT_TRUE(QDir::setCurrent(current));
    const QStringList before = entriesOf(current);
    openWindow();

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "))
        << platform.messages.shown[0].text.toStdString();
    EXPECT_TRUE(readFile(report()).contains("\r\na<br>\r\n"));
    // One full path to a line, with CRLF line ends.
    EXPECT_EQ(readFile(folders.listingFile()), (music() + "/a.mp3\r\n").toUtf8());
    EXPECT_EQ(entriesOf(current), before);
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CurrentFolder,
    testing::Values(
        CurrentFolderCase{"ReadOnly",
                          [](const TestFolders& folders, std::unique_ptr<SmallTmpfs>& disk) {
                              disk = std::make_unique<SmallTmpfs>(folders.work(), "size=1m", true);
                              return disk->isMounted() ? folders.work() : QString();
                          }},
        CurrentFolderCase{"Full",
                          [](const TestFolders& folders, std::unique_ptr<SmallTmpfs>& disk) {
                              disk = std::make_unique<SmallTmpfs>(folders.work());
                              // Both the mount and the filling have to succeed; a disk with room
                              // left would prove nothing, so the test is skipped instead.
                              return disk->isMounted() && disk->fill() ? folders.work() : QString();
                          }},
        CurrentFolderCase{
            "Root", [](const TestFolders&, std::unique_ptr<SmallTmpfs>&) { return QString("/"); }}),
    caseName<CurrentFolderCase>);

// A profile folder that its user may not write, whose files he may: they are
// written in place, with no lock, and the body file goes into a folder made
// for the run in the runtime folder, which is gone afterwards.
TEST_F(MainWindowTest, ProfileFolderThatCannotBeWrittenKeepsTheBodyFileInTheRuntimeFolder) {
    makeSongs({"a.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    const QString runtime = folders.path("runtime");
    const QString pages = folders.path("pages");
    QDir().mkpath(runtime);
    QDir().mkpath(pages);
    // Others may enter and read these folders but not create files in them, which is what makes
    // the profile folder unwritable for the other user.
    for (const QString& path : {folders.root(), music(), folders.profile()}) {
        chmod(QFile::encodeName(path).constData(), 0755);
    }
    // The two existing files are opened to that user as well, so they can be rewritten although
    // nothing can be created beside them. chmod() is used because, unlike a mode given at
    // creation, it is not cut down by the umask.
    for (const QString& path : {runtime, pages, settingsFile(), folders.listingFile()}) {
        chmod(QFile::encodeName(path).constData(), 0777);
    }
    const QString page = pages + "/mp3s.html";

    const std::optional<QString> seen = runAsOtherUser([&] {
        // Set before ownFiles() and the run are called, so that a lookup of the runtime folder
        // finds this one.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        RunProgress progress;
        QStringList bodyFolders;
        const SongListResult result = runLockedSongList(
            {ownFiles(), page, music(), "Ann", {}}, progress, std::stop_token(), {},
            [&](RunStep step) {
                // The body file is looked for during the run, at the step where the page is
                // written, because its folder is gone by the time the call returns.
                if (step == RunStep::WritingPage) {
                    for (const QString& folder : entriesOf(runtime)) {
                        // Gives folder/file, with several files joined by commas, so an unexpected
                        // extra file would spoil the match below.
                        bodyFolders << folder + '/' + entriesOf(runtime + '/' + folder).join(',');
                    }
                }
            });
        // Error and folders go back as one string. A good run gives something like
        // |melorack-Ab12Cd/mp3s_tmp.html, which splits into an empty error and the folder with its
        // file.
        return result.error + '|' + bodyFolders.join(';');
    });
    if (!seen) {
        GTEST_SKIP() << "no other user to run as";
    }

    const QStringList parts = seen->split('|');
    // Fatal because both parts are indexed below.
    ASSERT_EQ(parts.size(), 2) << seen->toStdString();
    EXPECT_EQ(parts[0], "");
    // Anchored at both ends, so it accepts exactly one folder with exactly one file in it.
    EXPECT_TRUE(QRegularExpression("^melorack-\\w{6}/mp3s_tmp\\.html$").match(parts[1]).hasMatch())
        << parts[1].toStdString();
    EXPECT_EQ(entriesOf(runtime), QStringList());
    // With the listing rewritten in place, no lock or temporary file may appear beside it.
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
    EXPECT_EQ(readFile(folders.listingFile()), (music() + "/a.mp3\r\n").toUtf8());
    EXPECT_TRUE(readFile(page).contains("\r\n 1  total songs<br>\r\n<br>\r\na<br>\r\n"));
}

}  // namespace
}  // namespace melorack::test
